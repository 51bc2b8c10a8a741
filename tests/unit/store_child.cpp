// A store operation in a process of its own, so that a test can kill it part-way.
//   store_child start <dir> <n> <prefix>
//                                 runs the store's start-up in <dir>; with n > 0 the process
//                                 kills itself just before its n-th change (open, write,
//                                 truncate, sync, close, delete) to a file whose name begins
//                                 with <prefix>. Prints "CHANGES <count>" when it gets to the
//                                 end; exits 0 when the start-up succeeded.
//   store_child append <dir>      runs the start-up, prints "READY" and appends run-log records
//                                 from four threads until it is killed.
#include <sqlite3.h>

#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "store/config_store.h"

namespace {

sqlite3_vfs* g_real_vfs = nullptr;
// Zero means no kill: the count is raised before it is compared, so the first value tested is 1.
long g_kill_at = 0;
std::string g_prefix;
std::atomic<long> g_changes{0};

// Only the last path component is compared, and only its beginning, so the prefix "Config.edb"
// also takes in a side file such as "Config.edb-journal". SQLite passes a null name for temporary
// files, which are not counted.
bool counted(const char* path) {
    if (path == nullptr) {
        return false;
    }
    const char* slash = std::strrchr(path, '/');
    return std::strncmp(slash != nullptr ? slash + 1 : path, g_prefix.c_str(), g_prefix.size()) ==
           0;
}

void count_change(bool counts) {
    // The test of counts comes first, so changes to other files do not move the numbering. SIGKILL
    // cannot be caught: no destructor runs, no buffer is flushed, and the real call that would
    // follow is not made.
    if (counts && ++g_changes == g_kill_at) {
        std::raise(SIGKILL);
    }
}

// A file of the counting VFS: the real file's storage follows this header.
struct CountingFile {
    // Must stay the first member, because SQLite hands back a sqlite3_file* that counting() casts
    // to the whole CountingFile.
    sqlite3_file base;
    bool counts;
    // Points just past this header, into the extra room that install_counting_vfs() asks for
    // through szOsFile.
    sqlite3_file* real() { return reinterpret_cast<sqlite3_file*>(this + 1); }
};

CountingFile* counting(sqlite3_file* file) {
    return reinterpret_cast<CountingFile*>(file);
}
sqlite3_file* real(sqlite3_file* file) {
    return counting(file)->real();
}
void count_change(sqlite3_file* file) {
    count_change(counting(file)->counts);
}

int file_close(sqlite3_file* f) {
    // Counting comes before forwarding here and in the other changing calls, so a kill at change n
    // leaves the file as change n - 1 left it.
    count_change(f);
    return real(f)->pMethods->xClose(real(f));
}
int file_read(sqlite3_file* f, void* buffer, int amount, sqlite3_int64 offset) {
    return real(f)->pMethods->xRead(real(f), buffer, amount, offset);
}
int file_write(sqlite3_file* f, const void* buffer, int amount, sqlite3_int64 offset) {
    count_change(f);
    return real(f)->pMethods->xWrite(real(f), buffer, amount, offset);
}
int file_truncate(sqlite3_file* f, sqlite3_int64 size) {
    count_change(f);
    return real(f)->pMethods->xTruncate(real(f), size);
}
int file_sync(sqlite3_file* f, int flags) {
    count_change(f);
    return real(f)->pMethods->xSync(real(f), flags);
}
int file_size(sqlite3_file* f, sqlite3_int64* size) {
    return real(f)->pMethods->xFileSize(real(f), size);
}
int file_lock(sqlite3_file* f, int level) {
    return real(f)->pMethods->xLock(real(f), level);
}
int file_unlock(sqlite3_file* f, int level) {
    return real(f)->pMethods->xUnlock(real(f), level);
}
int file_check_lock(sqlite3_file* f, int* out) {
    return real(f)->pMethods->xCheckReservedLock(real(f), out);
}
int file_control(sqlite3_file* f, int op, void* arg) {
    return real(f)->pMethods->xFileControl(real(f), op, arg);
}
int file_sector_size(sqlite3_file* f) {
    return real(f)->pMethods->xSectorSize(real(f));
}
int file_device(sqlite3_file* f) {
    return real(f)->pMethods->xDeviceCharacteristics(real(f));
}
int file_shm_map(sqlite3_file* f, int page, int size, int extend, void volatile** out) {
    return real(f)->pMethods->xShmMap(real(f), page, size, extend, out);
}
int file_shm_lock(sqlite3_file* f, int offset, int n, int flags) {
    return real(f)->pMethods->xShmLock(real(f), offset, n, flags);
}
void file_shm_barrier(sqlite3_file* f) {
    real(f)->pMethods->xShmBarrier(real(f));
}
int file_shm_unmap(sqlite3_file* f, int remove) {
    return real(f)->pMethods->xShmUnmap(real(f), remove);
}

// Version 2 covers the shared-memory calls but not the two memory-mapping ones, which stay null.
// The entries are positional and must follow SQLite's member order.
const sqlite3_io_methods kCountingMethods = {
    2,           file_close,   file_read,     file_write,       file_truncate,  file_sync,
    file_size,   file_lock,    file_unlock,   file_check_lock,  file_control,   file_sector_size,
    file_device, file_shm_map, file_shm_lock, file_shm_barrier, file_shm_unmap, nullptr,
    nullptr};

int vfs_open(sqlite3_vfs*, const char* name, sqlite3_file* file, int flags, int* out_flags) {
    count_change(counted(name));
    // SQLite closes a file only when pMethods is set, so it stays null unless the real open sets
    // its own.
    file->pMethods = nullptr;
    // Kept in the file because later calls get only the handle, not the name.
    counting(file)->counts = counted(name);
    const int rc = g_real_vfs->xOpen(g_real_vfs, name, real(file), flags, out_flags);
    // Tests the real file's methods and not rc: a failed open may still set them, and then SQLite
    // must be able to close the file through this wrapper.
    if (real(file)->pMethods != nullptr) {
        file->pMethods = &kCountingMethods;
    }
    return rc;
}

int vfs_delete(sqlite3_vfs*, const char* name, int sync_dir) {
    count_change(counted(name));
    return g_real_vfs->xDelete(g_real_vfs, name, sync_dir);
}

void install_counting_vfs() {
    // Has to be looked up before the registration below; afterwards the default would be the
    // counting VFS itself and vfs_open would call itself without end.
    g_real_vfs = sqlite3_vfs_find(nullptr);
    // Static because SQLite keeps the pointer after registration. The copy takes over every entry
    // that is not replaced below, so those calls go straight to the real VFS's functions.
    static sqlite3_vfs vfs = *g_real_vfs;
    vfs.zName = "counting";
    vfs.szOsFile = static_cast<int>(sizeof(CountingFile)) + g_real_vfs->szOsFile;
    vfs.xOpen = vfs_open;
    vfs.xDelete = vfs_delete;
    // The 1 makes this the default VFS, so databases opened without naming a VFS are counted. Must
    // run before the store opens a file.
    sqlite3_vfs_register(&vfs, 1);
}

int run_start(const char* dir) {
    yy::ConfigStore store(dir);
    const bool ok = store.openAtStart().ok;
    // Printed while the store is still open, so changes made by its destructor are not in the
    // number.
    std::printf("CHANGES %ld\n", g_changes.load());
    return ok ? 0 : 1;
}

int run_appends(const char* dir) {
    yy::ConfigStore store(dir);
    if (!store.openAtStart().ok) {
        return 1;
    }
    std::printf("READY\n");
    // Stdout is a pipe under the test and therefore fully buffered; without the flush the parent
    // would wait for READY forever.
    std::fflush(stdout);
    // Declared after the store so that it is destroyed first: the threads use the store by
    // reference.
    std::vector<std::jthread> writers;
    for (int t = 0; t < 4; ++t) {
        writers.emplace_back([&store, t] {
            for (long n = 0;; ++n) {
                store.journal().append(
                    yy::JournalEntry{"线程" + std::to_string(t), "测试", std::to_string(n), ""});
            }
        });
    }
    // Does not finish in practice: the jthread destructors join loops that have no end, so the
    // process stays here until it is killed.
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 5 && std::strcmp(argv[1], "start") == 0) {
        // Text that is not a number gives 0, which runs the start-up without a kill.
        g_kill_at = std::atol(argv[3]);
        g_prefix = argv[4];
        install_counting_vfs();
        return run_start(argv[2]);
    }
    if (argc == 3 && std::strcmp(argv[1], "append") == 0) {
        return run_appends(argv[2]);
    }
    std::fprintf(stderr, "usage: store_child start <dir> <n> <prefix> | append <dir>\n");
    return 2;
}
