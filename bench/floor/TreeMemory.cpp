// Memory of a process and all its descendants, each physical page counted once however many of
// the processes map it: the page frame numbers of every present page, from /proc/PID/pagemap
// (readable with their numbers by root only).
//   tree_memory PID   prints the bytes
#include <dirent.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// Takes one snapshot of /proc. Names that are not numbers convert to 0 and are skipped, and a
// process gone before its stat is read yields an empty line and is left out.
std::map<int, int> ParentsOfAllProcesses()
{
    std::map<int, int> parents;
    DIR* proc = opendir("/proc");
    for (dirent* entry; proc != nullptr && (entry = readdir(proc)) != nullptr;) {
        const int pid = std::atoi(entry->d_name);
        if (pid <= 0)
            continue;
        std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
        std::string line;
        std::getline(stat, line);
        // The command name in parentheses may itself hold a closing one, so the last is sought: in
        // "42 (a) b) S 7" the 7 stands 4 characters after it.
        const std::size_t close = line.rfind(')');
        if (close != std::string::npos)
            parents[pid] = std::atoi(line.c_str() + close + 4);  // ") S ppid"
    }
    if (proc != nullptr)
        closedir(proc);
    return parents;
}

std::vector<int> Tree(int root)
{
    const std::map<int, int> parents = ParentsOfAllProcesses();
    std::vector<int> tree = {root};
    // The list is also the queue, walked by index because push_back may reallocate it. If 10 is
    // the parent of 11 and 11 of 12, {10} grows to {10, 11}, then {10, 11, 12}.
    for (std::size_t i = 0; i < tree.size(); ++i)
        for (const auto& [pid, parent] : parents)
            if (parent == tree[i])
                tree.push_back(pid);
    return tree;
}

// Appends the frame number of every present page that `pid` maps.
void CollectFrames(int pid, std::vector<std::uint64_t>& frames)
{
    const std::string base = "/proc/" + std::to_string(pid);
    const int pagemap = open((base + "/pagemap").c_str(), O_RDONLY);
    if (pagemap < 0)
        return;
    const long pageSize = sysconf(_SC_PAGESIZE);
    std::ifstream maps(base + "/maps");
    std::vector<std::uint64_t> entries;
    for (std::string line; std::getline(maps, line);) {
        std::uint64_t start = 0, end = 0;
        if (std::sscanf(line.c_str(), "%lx-%lx", &start, &end) != 2 || line.find("[vsyscall]") != std::string::npos)
            continue;
        const std::uint64_t first = start / static_cast<std::uint64_t>(pageSize);
        const std::uint64_t count = (end - start) / static_cast<std::uint64_t>(pageSize);
        // A large mapping is read in pieces of at most 65536 entries, which keeps the buffer at
        // 512 KiB.
        entries.resize(std::min<std::uint64_t>(count, 1 << 16));
        for (std::uint64_t done = 0; done < count;) {
            const std::uint64_t chunk = std::min<std::uint64_t>(count - done, entries.size());
            // The file holds one 8-byte entry per virtual page, so with 4096-byte pages address
            // 0x400000 is page 1024 and its entry starts at byte 8192.
            const ssize_t got = pread(pagemap, entries.data(), chunk * 8, static_cast<off_t>((first + done) * 8));
            if (got <= 0)
                break;
            for (std::size_t i = 0; i < static_cast<std::size_t>(got) / 8; ++i)
                if ((entries[i] >> 63) & 1)  // present in memory
                    frames.push_back(entries[i] & ((1ull << 55) - 1));
            done += static_cast<std::uint64_t>(got) / 8;
        }
    }
    close(pagemap);
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: tree_memory PID\n");
        return 2;
    }
    std::vector<std::uint64_t> frames;
    for (const int pid : Tree(std::atoi(argv[1])))
        CollectFrames(pid, frames);
    std::sort(frames.begin(), frames.end());
    // A page shared by several processes was collected once for each; sorting brings equal frame
    // numbers together, as std::unique needs. Without the privilege to read them the numbers come
    // as zero and collapse into one page.
    const auto unique = static_cast<std::size_t>(std::unique(frames.begin(), frames.end()) - frames.begin());
    std::printf("%zu\n", unique * static_cast<std::size_t>(sysconf(_SC_PAGESIZE)));
    return 0;
}
