#include "platform/StoredText.h"

#include <QStringDecoder>
#include <QStringEncoder>

namespace zb {

QString FromStored(std::string_view bytes) {
    QStringDecoder dec("windows-1252");
    return dec(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())));
}

std::string ToStored(const QString& text) {
    QStringEncoder enc("windows-1252", QStringConverter::Flag::Stateless);
    const QByteArray b = enc(text);
    return std::string(b.constData(), static_cast<std::size_t>(b.size()));
}

}  // namespace zb
