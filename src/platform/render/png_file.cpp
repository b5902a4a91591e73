/*
 * Encodes a surface as PNG in memory, then writes the bytes to a file with stdio. encode() gives
 * SDL_image an SDL_RWops whose callbacks work on a MemoryFile on its own stack, and savePng opens
 * the target only once encoding has succeeded, so a failed encoding leaves an existing file as it
 * was.
 */
#include "platform/render/png_file.h"

#include <SDL2/SDL_image.h>
#include <SDL2/SDL_rwops.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

namespace platform {
namespace {

// A growable in-memory file for SDL_image to encode into.
struct MemoryFile {
    std::vector<unsigned char> bytes;
    std::size_t position = 0;
};

MemoryFile& memoryOf(SDL_RWops* rw) {
    // Relies on encode() having put its MemoryFile in data1 before any callback runs.
    return *static_cast<MemoryFile*>(rw->hidden.unknown.data1);
}

Sint64 memorySize(SDL_RWops* rw) {
    return static_cast<Sint64>(memoryOf(rw).bytes.size());
}

Sint64 memorySeek(SDL_RWops* rw, Sint64 offset, int whence) {
    MemoryFile& m = memoryOf(rw);
    Sint64 base = whence == RW_SEEK_SET   ? 0
                  : whence == RW_SEEK_CUR ? static_cast<Sint64>(m.position)
                                          : static_cast<Sint64>(m.bytes.size());
    // SDL_SetError returns -1, which is how a seek reports failure. Seeking past the end is
    // allowed.
    if (base + offset < 0) return SDL_SetError("seek before the start of the picture");
    m.position = static_cast<std::size_t>(base + offset);
    return base + offset;
}

std::size_t memoryRead(SDL_RWops*, void*, std::size_t, std::size_t) {
    return 0;  // the encoder only writes
}

std::size_t memoryWrite(SDL_RWops* rw, const void* data, std::size_t size, std::size_t count) {
    MemoryFile& m = memoryOf(rw);
    if (size == 0 || count == 0) return 0;
    // Refuses a product that would wrap, which would make the buffer too small for the data.
    if (count > SIZE_MAX / size) return 0;
    std::size_t n = size * count;
    // Grows only when the write passes the end, so going back to overwrite keeps what follows.
    // After a seek to 12 in 10 bytes, writing 4 resizes to 16 and leaves bytes 10 and 11 zero.
    if (m.bytes.size() < m.position + n) m.bytes.resize(m.position + n);
    std::memcpy(m.bytes.data() + m.position, data, n);
    m.position += n;
    return count;
}

int memoryClose(SDL_RWops* rw) {
    // Frees just the SDL_RWops; the bytes belong to encode(), which still needs them.
    SDL_FreeRW(rw);
    return 0;
}

bool encode(SDL_Surface* picture, std::vector<unsigned char>& png, std::string& error) {
    MemoryFile memory;
    SDL_RWops* rw = SDL_AllocRW();
    if (!rw) {
        error = SDL_GetError();
        return false;
    }
    rw->type = SDL_RWOPS_UNKNOWN;
    rw->size = memorySize;
    rw->seek = memorySeek;
    rw->read = memoryRead;
    rw->write = memoryWrite;
    rw->close = memoryClose;
    rw->hidden.unknown.data1 = &memory;
    // The 1 makes SDL_image close `rw` itself, so it must not be freed or used after this call.
    bool ok = IMG_SavePNG_RW(picture, rw, 1) == 0;
    if (!ok) error = std::string("cannot encode the picture: ") + IMG_GetError();
    png.swap(memory.bytes);
    return ok;
}

}  // namespace

bool savePng(SDL_Surface* picture, const std::string& path, std::string& error) {
    std::vector<unsigned char> png;
    if (!encode(picture, png, error)) {
        error = "cannot write '" + path + "': " + error;
        return false;
    }
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) {
        error = "cannot write '" + path + "': " + std::strerror(errno);
        return false;
    }
    // The first failure is the one reported; the file is closed whatever happens.
    int failure = 0;
    errno = 0;
    // errno was cleared above because fwrite need not set it; a short write without a code is then
    // reported as EIO.
    if (std::fwrite(png.data(), 1, png.size(), file) != png.size()) failure = errno ? errno : EIO;
    if (std::fflush(file) != 0 && !failure) failure = errno;
    // Closing can fail too, when the last data is handed over, so success is reported only after
    // it.
    if (std::fclose(file) != 0 && !failure) failure = errno;
    if (failure) {
        error = "cannot write '" + path + "': " + std::strerror(failure);
        return false;
    }
    return true;
}

}  // namespace platform
