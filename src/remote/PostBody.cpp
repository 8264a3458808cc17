/*
 * Assembles form-post bodies field by field and cuts a file into numbered pieces for posting.
 * PieceCount and Piece take their step from the same PieceSize, so the count always matches the
 * cuts.
 */
#include "remote/PostBody.h"

#include <algorithm>

#include "shell/HtmlText.h"

namespace zb {

void PostBody::Add(std::string_view name, std::string_view value) {
    const std::string encoded = UrlEncode(value);
    // Grown in steps, as a body may hold a whole file.
    const std::size_t need = text_.size() + name.size() + encoded.size() + 2;
    // Asks for at least 10000 bytes beyond the present room, so many small fields do not each move
    // the text.
    if (need > text_.capacity()) text_.reserve(std::max(need, text_.capacity() + 10000));
    text_ += '&';
    text_ += name;
    text_ += '=';
    text_ += encoded;
}

std::string PostPrefix(std::string_view validityField) {
    return std::string(validityField) + "&Version=" + std::string(kProtocolVersion);
}

namespace {
std::size_t PieceSize(std::size_t fileSize, long long chunkSize) {
    return chunkSize < 1 ? fileSize : static_cast<std::size_t>(chunkSize);
}
}  // namespace

std::size_t PieceCount(std::size_t fileSize, long long chunkSize) {
    if (fileSize == 0) return 0;
    const std::size_t size = PieceSize(fileSize, chunkSize);
    // Rounds up: 2500 bytes in chunks of 1000 give (2500 + 999) / 1000 = 3.
    return (fileSize + size - 1) / size;
}

std::string_view Piece(std::string_view file, long long chunkSize, std::size_t k) {
    const std::size_t size = PieceSize(file.size(), chunkSize);
    const std::size_t from = (k - 1) * size;
    // For k = 0 the unsigned product above means nothing, so k is tested before substr uses it.
    if (k == 0 || from >= file.size()) return {};
    return file.substr(from, size);
}

}  // namespace zb
