#include "model/Convert.h"

void Use(const zb::StoredPath& p) {
    const auto a = zb::ToDisk(p);
    const auto b = zb::Shown(
        p);
    // zb::ToDisk(p) in a comment
    /* zb::Shown(p) in a block
       zb::ToDisk(p) of two lines */
    const char* text = "ToDisk(p) in a string";
    const char* raw = R"(Shown(p) in a raw string)";
    const auto c = MyToDisk(p);
    zb::Note("ToDisk(p)");
    const auto d = zb::ToDisk(zb::Shown(p).isEmpty() ? p
                                                     : p);
    const auto e = zb::ToDisk
        (p);
}
