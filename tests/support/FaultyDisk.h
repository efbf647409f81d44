// A disk that fails on demand, for tests of a full or failing disk where no small filesystem
// can be mounted: an SQLite file layer over the usual one, made the default while it lives,
// that answers reads or the shared-memory index with an I/O error (a full disk shows as the
// latter: the index cannot grow) once told to.
#pragma once

#include <sqlite3.h>

#include <atomic>
#include <cstring>

// Copies SQLite's current default file layer, replaces its open with one of its own and registers
// the copy as the default, so databases opened afterwards without naming a layer go through it.
// Each open file is a small header with the real layer's file right behind it, and the static
// methods forward from one to the other unless the fault set on the disk applies. That fault is
// shared by all files of the disk and looked up at each call, so set() also reaches files already
// open. Create it before opening the database and close the database before it goes.
class FaultyDisk {
public:
    // One fault holds at a time: Reads fails read() alone, Full fails write() and shmMap(), and
    // None lets both work again on the same open files.
    enum class Fault { None, Reads, Full };

    FaultyDisk() {
        real_ = sqlite3_vfs_find(nullptr);
        vfs_ = *real_;
        vfs_.zName = "campus-faulty-disk";
        // SQLite allocates szOsFile bytes per file, so this must cover both parts: with a 16-byte
        // header and a real file of 120, it asks for 136.
        vfs_.szOsFile = static_cast<int>(sizeof(File)) + real_->szOsFile;
        vfs_.pAppData = this;
        vfs_.xOpen = &FaultyDisk::open;
        sqlite3_vfs_register(&vfs_, 1);
    }
    ~FaultyDisk() {
        sqlite3_vfs_unregister(&vfs_);
        // The real layer is still registered; registering it again with 1 just makes it the
        // default once more.
        sqlite3_vfs_register(real_, 1);
    }
    // SQLite keeps the address of vfs_, and pAppData points back to this object, so a copy would
    // not be the registered disk.
    FaultyDisk(const FaultyDisk&) = delete;
    FaultyDisk& operator=(const FaultyDisk&) = delete;

    void set(Fault f) { fault_ = f; }

private:
    struct File {
        // Must stay first: SQLite hands back a pointer to this member, which of() casts to the
        // whole File.
        sqlite3_file base;
        FaultyDisk* disk;
        sqlite3_file* real() { return reinterpret_cast<sqlite3_file*>(this + 1); }
    };
    static File* of(sqlite3_file* f) { return reinterpret_cast<File*>(f); }
    static sqlite3_file* real(sqlite3_file* f) { return of(f)->real(); }
    static bool failing(sqlite3_file* f, Fault which) { return of(f)->disk->fault_ == which; }

    static int open(sqlite3_vfs* vfs, const char* name, sqlite3_file* out, int flags,
                    int* outFlags) {
        auto* disk = static_cast<FaultyDisk*>(vfs->pAppData);
        File* f = of(out);
        std::memset(f, 0, sizeof(File));
        f->disk = disk;
        // The real layer gets its own vfs, not ours, whose pAppData now points to this class.
        const int rc = disk->real_->xOpen(disk->real_, name, f->real(), flags, outFlags);
        // Null methods tell SQLite there is nothing to close; otherwise close() would follow the
        // real file's null pMethods.
        f->base.pMethods = (rc == SQLITE_OK && f->real()->pMethods) ? &kMethods : nullptr;
        return rc;
    }

    static int close(sqlite3_file* f) { return real(f)->pMethods->xClose(real(f)); }
    static int read(sqlite3_file* f, void* buf, int n, sqlite3_int64 at) {
        // Pages SQLite already has cached do not come through here, so a query may still succeed.
        if (failing(f, Fault::Reads)) return SQLITE_IOERR_READ;
        return real(f)->pMethods->xRead(real(f), buf, n, at);
    }
    static int write(sqlite3_file* f, const void* buf, int n, sqlite3_int64 at) {
        if (failing(f, Fault::Full)) return SQLITE_FULL;
        return real(f)->pMethods->xWrite(real(f), buf, n, at);
    }
    static int truncate(sqlite3_file* f, sqlite3_int64 size) {
        return real(f)->pMethods->xTruncate(real(f), size);
    }
    static int sync(sqlite3_file* f, int flags) { return real(f)->pMethods->xSync(real(f), flags); }
    static int fileSize(sqlite3_file* f, sqlite3_int64* size) {
        return real(f)->pMethods->xFileSize(real(f), size);
    }
    static int lock(sqlite3_file* f, int l) { return real(f)->pMethods->xLock(real(f), l); }
    static int unlock(sqlite3_file* f, int l) { return real(f)->pMethods->xUnlock(real(f), l); }
    static int checkLock(sqlite3_file* f, int* out) {
        return real(f)->pMethods->xCheckReservedLock(real(f), out);
    }
    static int control(sqlite3_file* f, int op, void* arg) {
        return real(f)->pMethods->xFileControl(real(f), op, arg);
    }
    static int sectorSize(sqlite3_file* f) { return real(f)->pMethods->xSectorSize(real(f)); }
    static int characteristics(sqlite3_file* f) {
        return real(f)->pMethods->xDeviceCharacteristics(real(f));
    }
    static int shmMap(sqlite3_file* f, int page, int size, int extend, void volatile** out) {
        // Refused whatever `extend` says, so mapping an existing region fails too.
        if (failing(f, Fault::Full)) return SQLITE_IOERR_SHMSIZE;
        return real(f)->pMethods->xShmMap(real(f), page, size, extend, out);
    }
    static int shmLock(sqlite3_file* f, int offset, int n, int flags) {
        return real(f)->pMethods->xShmLock(real(f), offset, n, flags);
    }
    static void shmBarrier(sqlite3_file* f) { real(f)->pMethods->xShmBarrier(real(f)); }
    static int shmUnmap(sqlite3_file* f, int del) {
        return real(f)->pMethods->xShmUnmap(real(f), del);
    }
    // No memory mapping: every read goes through read() above.
    static int fetch(sqlite3_file*, sqlite3_int64, int, void** out) {
        *out = nullptr;
        return SQLITE_OK;
    }
    static int unfetch(sqlite3_file*, sqlite3_int64, void*) { return SQLITE_OK; }

    // Version 3 promises the shared-memory and fetch entries; the order is SQLite's.
    static constexpr sqlite3_io_methods kMethods = {3,
                                                    &close,
                                                    &read,
                                                    &write,
                                                    &truncate,
                                                    &sync,
                                                    &fileSize,
                                                    &lock,
                                                    &unlock,
                                                    &checkLock,
                                                    &control,
                                                    &sectorSize,
                                                    &characteristics,
                                                    &shmMap,
                                                    &shmLock,
                                                    &shmBarrier,
                                                    &shmUnmap,
                                                    &fetch,
                                                    &unfetch};

    sqlite3_vfs* real_ = nullptr;
    sqlite3_vfs vfs_{};
    // Atomic, so a test may change it while another thread is using the files.
    std::atomic<Fault> fault_{Fault::None};
};
