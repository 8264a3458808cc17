#include "platform/StoredText.h"

#include <QStringEncoder>
#include <algorithm>

#include "model/Cp1252.h"

namespace zb {

namespace {

// Plain ASCII is the same in Windows-1252 and in Unicode: such text (most
// names and numbers) skips building a code-page encoder, which costs far
// more than the text itself when thousands of names cross the boundary.
bool Ascii(const QString& text) {
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x80; });
}

}  // namespace

QString FromStored(std::string_view bytes) {
    // Through the code page's own table (every character is in the basic
    // plane): long lists convert many short texts, and a codec found by name
    // for each of them costs more than the list itself.
    QString text(static_cast<qsizetype>(bytes.size()), Qt::Uninitialized);
    QChar* out = text.data();
    for (const char c : bytes) *out++ = QChar(static_cast<char16_t>(Cp1252ToUnicode(static_cast<std::uint8_t>(c))));
    return text;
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
