// The text of a message: stored text, with every path it names kept apart
// as the path itself. A folder's name is shown as the name it is: a "&#"
// in it is its own, and no reference of it is read as a letter.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace zb {

// How a path shows in its message: whole, or on one line cut to its start
// and end, for a list of settings that must fit beside each other.
enum class PathShown { Whole, OneLine };

// A line of a list cut to fit: its first letters, "...", its last ones.
inline constexpr std::size_t kOneLineMost = 120, kOneLineHead = 60, kOneLineTail = kOneLineMost - kOneLineHead - 3;

class MessageText {
public:
    struct Piece {
        bool isPath = false;
        std::string stored;  // the text, when not a path
        std::filesystem::path path;
        PathShown shown = PathShown::Whole;
    };

    MessageText() = default;
    // Stored text is a message as it stands.
    MessageText(std::string_view stored) { Append(stored); }
    MessageText(const char* stored) : MessageText(std::string_view(stored)) {}
    MessageText(const std::string& stored) : MessageText(std::string_view(stored)) {}
    static MessageText OfPath(std::filesystem::path path, PathShown shown = PathShown::Whole) {
        MessageText text;
        text.pieces_.push_back({true, {}, std::move(path), shown});
        return text;
    }

    MessageText& operator+=(const MessageText& more) {
        for (const Piece& piece : more.pieces_) {
            if (piece.isPath) {
                pieces_.push_back(piece);
            } else {
                Append(piece.stored);
            }
        }
        return *this;
    }
    friend MessageText operator+(MessageText left, const MessageText& right) { return left += right; }

    const std::vector<Piece>& Pieces() const { return pieces_; }
    bool Empty() const { return pieces_.empty(); }
    // Each path in its stored form: for a log or a file of stored text,
    // never for the screen.
    std::string StoredForm() const;
    // Without the blanks that close the text; a path's own are its name's.
    MessageText TrimmedRight() const;

private:
    void Append(std::string_view stored) {
        if (stored.empty()) return;
        if (pieces_.empty() || pieces_.back().isPath) pieces_.push_back({});
        pieces_.back().stored += stored;
    }
    std::vector<Piece> pieces_;
};

}  // namespace zb
