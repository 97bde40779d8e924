"""The one list of the file calls only the file seam makes, read by both checks of it: the text
check (check-file-calls.py) and the symbol check (check-file-symbols.py). A call named here is
refused by each check in the form it can see, so neither can forget a call the other refuses.

The seam is core/storage/FileCalls.cpp (`filecalls::`): the fault-injection tests make its calls fail
as a full disk, an I/O error or a read-only folder would, and a call that goes round it can neither
be failed by them nor be trusted to be checked. A whole file is written through the seam's
WriteFileAtomically, or drawn into its WholeFileDevice; a writer that takes a device writes into
that (or into a QBuffer) instead of a path."""

SEAM = "core/storage/FileCalls.cpp"

# The C library's calls that open, read, write, flush, lock, move or remove a file or folder.
C_CALLS = ("open", "open64", "openat", "creat", "close", "close_range", "dup", "dup2", "dup3", "fcntl", "flock",
           "lockf", "stat", "fstat", "lstat", "fstatat", "statx", "fchmod", "chmod", "fchown", "chown", "read",
           "write", "pread", "pwrite", "pread64", "pwrite64", "readv", "writev", "preadv", "pwritev", "fsync",
           "fdatasync", "sync", "syncfs", "sync_file_range", "ftruncate", "truncate", "posix_fallocate",
           "fallocate", "rename", "renameat", "renameat2", "unlink", "unlinkat", "remove", "link", "linkat",
           "symlink", "symlinkat", "mkdir", "mkdirat", "rmdir", "mkstemp", "mkostemp", "mkstemps", "mkdtemp",
           "tmpfile", "fopen", "freopen", "fdopen", "fwrite", "fputs", "fputc", "putc", "fprintf", "vfprintf",
           "fflush", "fclose", "copy_file_range", "sendfile")

# std::filesystem's calls that change files or folders.
FILESYSTEM = ("rename", "remove", "remove_all", "copy", "copy_file", "copy_symlink", "create_directory",
              "create_directories", "create_hard_link", "create_symlink", "create_directory_symlink",
              "resize_file", "permissions", "last_write_time")

# Qt's static calls that move, remove or copy a file or folder, of these classes.
QT_FILE_CLASSES = ("QFile", "QDir", "QFileDevice")
QT_STATIC = ("rename", "remove", "copy", "link", "resize", "setPermissions", "moveToTrash", "mkdir", "mkpath",
             "rmdir", "rmpath", "removeRecursively")

# Qt's classes that make and write files of their own, in every use.
QT_WRITERS = ("QSaveFile", "QLockFile", "QTemporaryFile")

# The standard library's file streams, each template with the names its instances go by: they
# open their files themselves, round the seam.
FILE_STREAMS = {
    "basic_ofstream": ("ofstream", "wofstream"),
    "basic_ifstream": ("ifstream", "wifstream"),
    "basic_fstream": ("fstream", "wfstream"),
    "basic_filebuf": ("filebuf", "wfilebuf"),
}

# Qt's writers that take a path where they could take a device: (class, method), the class's own
# name standing for its constructor. Given a path they write the file themselves; given a device
# they write into it.
PATH_WRITERS = (("QImage", "save"), ("QPixmap", "save"), ("QImageWriter", "QImageWriter"),
                ("QImageWriter", "setFileName"), ("QPdfWriter", "QPdfWriter"))

# The devices whose open() writes no file round the seam: memory, and the seam's own device.
SEAM_DEVICES = ("QBuffer", "WholeFileDevice")

# QFile::open: the compiled call is one for reading as for writing, so only the text check reads
# it, by its mode. Only these modes read; any other, or a mode it cannot read (one kept in a
# variable), is refused outside the seam.
READ_MODES = ("ReadOnly", "Text", "Unbuffered", "ExistingOnly")
WRITE_MODES = ("WriteOnly", "ReadWrite", "Append", "Truncate", "NewOnly")
