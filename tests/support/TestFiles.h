#pragma once

#include <set>
#include <string>

/// Names in `folder`, hidden ones included; empty when it cannot be read.
std::set<std::string> FilesIn(const std::string& folder);

/// The bytes of the file at `path`; empty when it cannot be read.
std::string Contents(const std::string& path);

/// Writes `bytes` as the whole of the file at `path`; false when it cannot.
bool WriteFile(const std::string& path, const std::string& bytes);
