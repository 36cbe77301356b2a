/*
 * Lists, reads and writes whole files for tests, reporting failure through the result rather than
 * by throwing.
 */
#include "TestFiles.h"

#include <filesystem>
#include <fstream>
#include <iterator>

std::set<std::string> FilesIn(const std::string& folder)
{
    std::set<std::string> names;
    std::error_code error;
    // The error_code overloads keep the iteration from throwing; an error midway returns the names
    // gathered so far.
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
        names.insert(it->path().filename().string());
    return names;
}

std::string Contents(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool WriteFile(const std::string& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
    // Closed before the check so that a failed flush counts.
    out.close();
    return out.good();
}
