// The pictures of the tool-bar buttons and the player tree's nodes, drawn
// with QPainter so the program ships no image files.
#pragma once

#include <QIcon>
#include <string_view>

namespace zb {

// The picture of a tool-bar key ("New", "NewPlayer", ...); a plain square
// for a key without one.
QIcon ToolBarIcon(std::string_view key);

// The node images of the player tree: 1 Tournament, 4 Players, 5 a player,
// 6 Results, 7 Default Picks, 8 a web site.
QIcon TreeImage(int image);

}  // namespace zb
