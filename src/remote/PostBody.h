// The body of a form post to the maker's server script, assembled field by
// field: each field "&" + name + "=" + the encoded value.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace zb {

// The object path of every form post and the protocol version each body names.
inline constexpr std::string_view kServerScriptPath = "/cgi-bin/servlet2002.asp";
inline constexpr std::string_view kProtocolVersion = "2002";

class PostBody {
public:
    // ResetPostBody: empties the body (its room is kept for the next one).
    void Reset() { text_.clear(); }
    // AddPostField: "&" + name + "=" + UrlEncode(value); the name goes as it is.
    void Add(std::string_view name, std::string_view value);
    void Add(std::string_view name, long long number) { Add(name, std::to_string(number)); }
    const std::string& Text() const { return text_; }

private:
    std::string text_;
};

// What every post begins with: the validity field, then "&Version=2002".
std::string PostPrefix(std::string_view validityField);

// Piece k (from 1) of a file cut into pieces of `chunkSize` bytes; the last
// piece holds the rest, and an empty file has none. A chunk size below 1
// counts as the whole file in one piece.
std::size_t PieceCount(std::size_t fileSize, long long chunkSize);
std::string_view Piece(std::string_view file, long long chunkSize, std::size_t k);

}  // namespace zb
