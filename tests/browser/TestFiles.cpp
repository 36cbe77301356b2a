/*
 * Lists folders and reads files whole; one that can't be opened comes back empty.
 */
#include "TestFiles.h"

#include <dirent.h>

#include <cstring>
#include <fstream>
#include <sstream>

// Hidden files and subfolders count too, by bare name.
std::set<std::string> FilesIn(const std::string& folder)
{
    std::set<std::string> names;
    DIR* dir = opendir(folder.c_str());
    for (dirent* entry; dir != nullptr && (entry = readdir(dir)) != nullptr;)
        if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0)
            names.insert(entry->d_name);
    if (dir != nullptr)
        closedir(dir);
    return names;
}

std::string Contents(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    // An empty file inserts nothing and sets out's failbit, which str() ignores.
    out << in.rdbuf();
    return out.str();
}
