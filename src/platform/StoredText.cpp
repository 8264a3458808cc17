#include "platform/StoredText.h"

#include <QStringDecoder>
#include <QStringEncoder>
#include <algorithm>

namespace zb {

namespace {

// Plain ASCII is the same in Windows-1252 and in Unicode: such text (most
// names and numbers) skips building a code-page converter, which costs far
// more than the text itself when thousands of names cross the boundary.
bool Ascii(std::string_view bytes) {
    return std::all_of(bytes.begin(), bytes.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

bool Ascii(const QString& text) {
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x80; });
}

}  // namespace

QString FromStored(std::string_view bytes) {
    if (Ascii(bytes)) return QString::fromLatin1(bytes.data(), static_cast<qsizetype>(bytes.size()));
    QStringDecoder dec("windows-1252");
    return dec(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())));
}

std::string ToStored(const QString& text) {
    if (Ascii(text)) {
        const QByteArray b = text.toLatin1();
        return std::string(b.constData(), static_cast<std::size_t>(b.size()));
    }
    QStringEncoder enc("windows-1252", QStringConverter::Flag::Stateless);
    const QByteArray b = enc(text);
    return std::string(b.constData(), static_cast<std::size_t>(b.size()));
}

}  // namespace zb
