// A write past the file size limit (ulimit -f) fails with a message and
// status 1, instead of ending the program through SIGXFSZ.
#ifndef CONICS_FIGURE_SIZE_LIMIT_H
#define CONICS_FIGURE_SIZE_LIMIT_H

// While one lives, the SIGXFSZ that the system sends for a write past
// the limit is caught, so that the write fails with EFBIG; a SIGXFSZ sent
// by another program still ends this one, as by default, after the
// cleanup set below. A program started with SIGXFSZ ignored or handled
// keeps it so. Does nothing where there is no such signal.
class FileSizeLimitReported {
public:
    FileSizeLimitReported();
    ~FileSizeLimitReported();
    FileSizeLimitReported(const FileSizeLimitReported &) = delete;
    FileSizeLimitReported &operator=(const FileSizeLimitReported &) = delete;

private:
    bool catching_ = false;
};

// What a SIGXFSZ from another program does first (async-signal-safe);
// nothing when it is null.
void setEndingCleanup(void (*cleanup)());

#endif
