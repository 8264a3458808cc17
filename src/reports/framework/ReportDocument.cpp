#include "reports/framework/ReportDocument.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "model/Errors.h"
#include "model/WholeFile.h"

namespace zb {

namespace {

// "ZBDOC", a byte that stops text tools, and a line feed that catches files
// mangled by a text-mode copy.
constexpr std::array<char, 8> kMagic{'Z', 'B', 'D', 'O', 'C', '\x1A', '\n', '\0'};
// Format 2 added the strike-through of a font; format 1 files are still read.
constexpr std::uint16_t kVersion = 2;
constexpr std::uint16_t kVersionWithoutStrike = 1;
// Limits that no real report reaches; a file beyond them is damaged, and a
// document beyond them is refused when it is saved, so that every document
// saved opens again. The pages of a pool of the most players stay far below.
constexpr std::uint32_t kMaxText = 1u << 20;
constexpr std::uint32_t kMaxPages = 1'000'000;
constexpr std::int32_t kMaxCoordinate = 10'000'000;
// The payload's length is four bytes: no file is larger than that allows.
constexpr std::size_t kHeadBytes = kMagic.size() + 2 + 4;
constexpr std::size_t kMostPayload = 0xFFFFFFFFu;
constexpr std::size_t kMostFileBytes = kHeadBytes + kMostPayload + 4;
constexpr std::uint32_t kOpsReservedAhead = 4096;

const std::array<std::uint32_t, 256>& CrcTable() {
    static const auto table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t i = 0; i < 256; ++i) {
            std::uint32_t c = i;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[i] = c;
        }
        return t;
    }();
    return table;
}

// The running checksum of bytes met piece by piece: start from kCrcStart,
// and the checksum is the running value ^ kCrcStart.
constexpr std::uint32_t kCrcStart = 0xFFFFFFFFu;
std::uint32_t CrcAdd(std::uint32_t crc, std::string_view bytes) {
    const auto& table = CrcTable();
    for (unsigned char b : bytes) crc = table[(crc ^ b) & 0xFF] ^ (crc >> 8);
    return crc;
}

std::uint32_t Crc32(std::string_view bytes) { return CrcAdd(kCrcStart, bytes) ^ kCrcStart; }

[[noreturn]] void TooLarge(const std::string& why) {
    throw ZbError(ErrorNumber::BadFormat, "The report is too large to be saved as a report file (" + why + ").");
}

class Writer {
public:
    void U8(std::uint8_t v) { out.push_back(static_cast<char>(v)); }
    void U16(std::uint16_t v) {
        for (int i = 0; i < 2; ++i) U8(static_cast<std::uint8_t>(v >> (8 * i)));
    }
    void U32(std::uint32_t v) {
        for (int i = 0; i < 4; ++i) U8(static_cast<std::uint8_t>(v >> (8 * i)));
    }
    void I32(std::int32_t v) { U32(static_cast<std::uint32_t>(v)); }
    void Coordinate(std::int32_t v) {
        if (v < -kMaxCoordinate || v > kMaxCoordinate) TooLarge("a position beyond the page");
        I32(v);
    }
    void Str(std::string_view s) {
        if (s.size() > kMaxText) TooLarge("a text line too long");
        U32(static_cast<std::uint32_t>(s.size()));
        out.append(s);
    }
    std::string out;
};

[[noreturn]] void Damaged(const std::string& why) {
    throw ZbError(ErrorNumber::BadFormat, "The report file is damaged or is not a report file (" + why + ").");
}

std::uint32_t LittleEndian32(const char* p) {
    std::uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v |= static_cast<std::uint32_t>(static_cast<unsigned char>(p[i])) << (8 * i);
    return v;
}

// As many of n bytes as the source still holds.
std::size_t ReadUpTo(ReportDocumentSource& in, char* out, std::size_t n) {
    std::size_t got = 0;
    while (got < n) {
        const std::size_t k = in.ReadSome(out + got, n - got);
        if (k == 0) break;
        got += k;
    }
    return got;
}

// The payload, read from the source a piece at a time as it is decoded:
// no more of it is held than one piece, and its checksum is kept as it goes.
class Reader {
public:
    Reader(ReportDocumentSource& in, std::uint32_t length) : in_(in), left_(length) {}
    std::uint8_t U8() {
        if (pos_ == piece_.size()) Fill();
        return static_cast<std::uint8_t>(piece_[pos_++]);
    }
    std::uint16_t U16() {
        std::uint16_t v = U8();
        return static_cast<std::uint16_t>(v | (U8() << 8));
    }
    std::uint32_t U32() {
        std::uint32_t v = 0;
        for (int i = 0; i < 4; ++i) v |= static_cast<std::uint32_t>(U8()) << (8 * i);
        return v;
    }
    std::int32_t I32() { return static_cast<std::int32_t>(U32()); }
    std::int32_t Coordinate() {
        const std::int32_t v = I32();
        if (v < -kMaxCoordinate || v > kMaxCoordinate) Damaged("coordinate out of range");
        return v;
    }
    bool Flag() {
        const std::uint8_t v = U8();
        if (v > 1) Damaged("bad flag");
        return v == 1;
    }
    std::string Str() {
        const std::uint32_t n = U32();
        if (n > kMaxText) Damaged("text too long");
        if (Remaining() < n) Damaged("truncated");
        std::string s;
        s.reserve(n);
        while (s.size() < n) {
            if (pos_ == piece_.size()) Fill();
            const std::size_t k = std::min<std::size_t>(n - s.size(), piece_.size() - pos_);
            s.append(piece_, pos_, k);
            pos_ += k;
        }
        return s;
    }
    // A count of items of at least `minBytes` each, checked against what is left.
    std::uint32_t Count(std::size_t minBytes) {
        const std::uint32_t n = U32();
        if (minBytes > 0 && n > Remaining() / minBytes) Damaged("count beyond the file");
        return n;
    }
    std::uint64_t Remaining() const { return left_ + (piece_.size() - pos_); }
    // The payload's checksum, once all of it was read.
    std::uint32_t Checksum() const { return crc_ ^ kCrcStart; }

private:
    // The next piece of the payload.
    void Fill() {
        if (left_ == 0) Damaged("truncated");
        piece_.resize(static_cast<std::size_t>(std::min<std::uint64_t>(left_, kPieceBytes)));
        if (ReadUpTo(in_, piece_.data(), piece_.size()) != piece_.size()) Damaged("truncated");
        crc_ = CrcAdd(crc_, piece_);
        left_ -= piece_.size();
        pos_ = 0;
    }
    static constexpr std::size_t kPieceBytes = 64 * 1024;
    ReportDocumentSource& in_;
    std::uint64_t left_;  // payload bytes not yet read from the source
    std::string piece_;
    std::size_t pos_ = 0;
    std::uint32_t crc_ = kCrcStart;
};

// The bytes of a document already in memory.
class BytesSource : public ReportDocumentSource {
public:
    explicit BytesSource(std::string_view bytes) : bytes_(bytes) {}
    std::uint64_t Size() override { return bytes_.size(); }
    std::size_t ReadSome(char* out, std::size_t n) override {
        const std::size_t k = std::min(n, bytes_.size() - pos_);
        std::memcpy(out, bytes_.data() + pos_, k);
        pos_ += k;
        return k;
    }

private:
    std::string_view bytes_;
    std::size_t pos_ = 0;
};

}  // namespace

std::int32_t ReportDocument::FontIndex(const PaperFont& font) {
    for (std::size_t i = 0; i < fonts.size(); ++i) {
        if (fonts[i] == font) return static_cast<std::int32_t>(i);
    }
    fonts.push_back(font);
    return static_cast<std::int32_t>(fonts.size() - 1);
}

std::string EncodeReportDocument(const ReportDocument& doc) {
    Writer p;
    p.Str(doc.title);
    p.U8(doc.previewGuides ? 1 : 0);
    p.U8(doc.physicalPage ? 1 : 0);
    p.Coordinate(doc.marginLeft);
    p.Coordinate(doc.marginTop);
    p.Coordinate(doc.marginRight);
    p.Coordinate(doc.marginBottom);
    p.U32(static_cast<std::uint32_t>(doc.fonts.size()));
    for (const PaperFont& f : doc.fonts) {
        p.Str(f.name);
        p.I32(static_cast<std::int32_t>(f.size * 100 + (f.size >= 0 ? 0.5 : -0.5)));
        p.U8(f.bold ? 1 : 0);
        p.U8(f.italic ? 1 : 0);
        p.U8(f.strikethru ? 1 : 0);
    }
    if (doc.pages.size() > kMaxPages) TooLarge("more than " + std::to_string(kMaxPages) + " pages");
    p.U32(static_cast<std::uint32_t>(doc.pages.size()));
    for (const PaperPage& page : doc.pages) {
        p.U8(static_cast<std::uint8_t>(page.orientation));
        p.Coordinate(page.width);
        p.Coordinate(page.height);
        p.U32(static_cast<std::uint32_t>(page.ops.size()));
        for (const PaperOp& op : page.ops) {
            p.U8(static_cast<std::uint8_t>(op.kind));
            p.Coordinate(op.x1);
            p.Coordinate(op.y1);
            p.Coordinate(op.x2);
            p.Coordinate(op.y2);
            p.I32(op.color);
            p.I32(op.fillColor);
            p.Coordinate(op.penWidth);
            p.U8(static_cast<std::uint8_t>(op.penStyle));
            p.I32(op.font);
            p.Str(op.text);
        }
    }
    if (p.out.size() > kMostPayload) TooLarge("more than " + std::to_string(kMostFileBytes >> 20) + " MB");
    Writer file;
    file.out.reserve(kHeadBytes + p.out.size() + 4);
    file.out.append(kMagic.data(), kMagic.size());
    file.U16(kVersion);
    file.U32(static_cast<std::uint32_t>(p.out.size()));
    file.out += p.out;
    file.U32(Crc32(p.out));
    return std::move(file.out);
}

ReportDocument DecodeReportDocument(const std::string& bytes) {
    BytesSource in(bytes);
    return ReadReportDocument(in);
}

ReportDocument ReadReportDocument(ReportDocumentSource& in) {
    // The head first: nothing past it is read from a file that is not a
    // report file or whose length does not match its size.
    std::array<char, kHeadBytes> headBytes{};
    const std::size_t got = ReadUpTo(in, headBytes.data(), headBytes.size());
    if (got < kMagic.size() || std::memcmp(headBytes.data(), kMagic.data(), kMagic.size()) != 0) {
        Damaged("not a report file");
    }
    if (got < kMagic.size() + 2) Damaged("truncated");
    const std::uint16_t version = static_cast<std::uint16_t>(static_cast<unsigned char>(headBytes[kMagic.size()]) |
                                                             static_cast<unsigned char>(headBytes[kMagic.size() + 1]) << 8);
    if (version != kVersion && version != kVersionWithoutStrike) {
        throw ZbError(ErrorNumber::BadFormat,
                      "The report file was written by a newer or unknown version (format " + std::to_string(version) +
                          ").");
    }
    if (got < kHeadBytes) Damaged("truncated");
    const std::uint32_t length = LittleEndian32(headBytes.data() + kMagic.size() + 2);
    const std::uint64_t fileBytes = in.Size();
    if (fileBytes < kHeadBytes + std::uint64_t{length} + 4) Damaged("truncated");
    if (fileBytes != kHeadBytes + std::uint64_t{length} + 4) Damaged("extra bytes");

    Reader r(in, length);
    ReportDocument doc;
    doc.title = r.Str();
    doc.previewGuides = r.Flag();
    doc.physicalPage = r.Flag();
    doc.marginLeft = r.Coordinate();
    doc.marginTop = r.Coordinate();
    doc.marginRight = r.Coordinate();
    doc.marginBottom = r.Coordinate();
    const std::uint32_t fonts = r.Count(4 + 4 + 2);
    for (std::uint32_t i = 0; i < fonts; ++i) {
        PaperFont f;
        f.name = r.Str();
        const std::int32_t size = r.I32();
        if (size <= 0 || size > 100000) Damaged("bad font size");
        f.size = size / 100.0;
        f.bold = r.Flag();
        f.italic = r.Flag();
        if (version != kVersionWithoutStrike) f.strikethru = r.Flag();
        doc.fonts.push_back(std::move(f));
    }
    const std::uint32_t pages = r.Count(1 + 4 + 4 + 4);
    if (pages > kMaxPages) Damaged("too many pages");
    for (std::uint32_t i = 0; i < pages; ++i) {
        PaperPage page;
        const std::uint8_t orientation = r.U8();
        if (orientation > 1) Damaged("bad orientation");
        page.orientation = static_cast<PaperOrientation>(orientation);
        page.width = r.Coordinate();
        page.height = r.Coordinate();
        if (page.width <= 0 || page.height <= 0) Damaged("bad page size");
        const std::uint32_t ops = r.Count(1 + 4 * 7 + 1 + 4 + 4);
        // Room made for no more than a piece's worth ahead of what is read:
        // the count alone (of a file's claimed size) holds no memory.
        page.ops.reserve(std::min<std::uint32_t>(ops, kOpsReservedAhead));
        for (std::uint32_t k = 0; k < ops; ++k) {
            PaperOp op;
            const std::uint8_t kind = r.U8();
            if (kind > static_cast<std::uint8_t>(PaperOpKind::Fill)) Damaged("unknown drawing operation");
            op.kind = static_cast<PaperOpKind>(kind);
            op.x1 = r.Coordinate();
            op.y1 = r.Coordinate();
            op.x2 = r.Coordinate();
            op.y2 = r.Coordinate();
            op.color = r.I32();
            op.fillColor = r.I32();
            op.penWidth = r.Coordinate();
            const std::uint8_t pen = r.U8();
            if (pen > static_cast<std::uint8_t>(PenStyle::None)) Damaged("bad pen style");
            op.penStyle = static_cast<PenStyle>(pen);
            op.font = r.I32();
            if (op.kind == PaperOpKind::Text && (op.font < 0 || static_cast<std::uint32_t>(op.font) >= fonts)) {
                Damaged("text without a font");
            }
            op.text = r.Str();
            page.ops.push_back(std::move(op));
        }
        doc.pages.push_back(std::move(page));
    }
    if (r.Remaining() != 0) Damaged("extra bytes");
    std::array<char, 4> crc{};
    if (ReadUpTo(in, crc.data(), crc.size()) != crc.size()) Damaged("truncated");
    if (LittleEndian32(crc.data()) != r.Checksum()) Damaged("checksum mismatch");
    return doc;
}

void SaveReportDocument(const ReportDocument& doc, const std::filesystem::path& path) {
    if (auto failure = WriteFileReplacing(path, EncodeReportDocument(doc))) {
        throw ZbError(failure->number, failure->description);
    }
}

ReportFileSource::ReportFileSource(const std::filesystem::path& path) {
    file_.Open(path, FileAccess::ReadOnly);
    size_ = static_cast<std::uint64_t>(file_.OpenFacts().size);
}

std::size_t ReportFileSource::ReadSome(char* out, std::size_t n) {
    const std::size_t k = file_.ReadSomeAt(static_cast<std::int64_t>(read_) + 1,
                                           std::span<std::uint8_t>(reinterpret_cast<std::uint8_t*>(out), n));
    read_ += k;
    return k;
}

ReportDocument LoadReportDocument(const std::filesystem::path& path) {
    ReportFileSource in(path);
    // Not the small files' cap: a report of a large pool runs to hundreds of megabytes.
    if (in.Size() > kMostFileBytes) {
        throw ZbError(ErrorNumber::BadFormat, "The file is larger than any report file can be (more than " +
                                                  std::to_string(kMostFileBytes >> 20) + " MB).");
    }
    return ReadReportDocument(in);
}

}  // namespace zb
