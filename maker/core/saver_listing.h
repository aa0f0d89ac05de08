#pragma once
// What a setup program or a screensaver carries, shown for people: the entries, a carried
// screensaver's own entries, the settings with their field names and the transition list.

#include <ostream>
#include <string>

namespace maker {

// Writes the listing of path to out. Returns false when the file carries no container or a
// damaged one (said in the listing). Raises saver::EInOutError when the file cannot be read.
bool ListCarriedFiles(const std::string& path, std::ostream& out);

}  // namespace maker
