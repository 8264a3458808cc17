/*
 * Public returns its int unchanged, through a Pick local to the file.
 */
namespace zb {
namespace {

int Pick(int n) { return n; }

std::string Shared(const std::string& text) { return text; }

}  // namespace

int Public(int n) { return Pick(n); }

}  // namespace zb
