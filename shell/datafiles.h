// Where the engine finds its files (the opening book, config.ini): in the
// working directory first, then beside the executable, then in the data folder
// of an installation (PREFIX/share/tenby), found from the executable's own
// place (BIN/../share/tenby) or from the prefix it was built for.
#pragma once

#include <string>
#include <vector>

// The folders looked in after the working directory, in order, without repeats.
std::vector<std::string> DataFolders();
// The path of the first file called `name` in the working directory or the data
// folders, or "" when there is none. A name with a '/' in it is taken as it is.
std::string FindDataFile(const std::string& name);
