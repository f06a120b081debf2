#pragma once
// Pictures as pixels: the RGBA image, PNG header probing, and PNG decoding and encoding.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace stage {

// RGBA8, premultiplied alpha off, rows top to bottom.
struct Image {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;
    bool empty() const { return width <= 0 || height <= 0; }
};

// Reads width and height from a PNG file's header without decoding; false when it is not a PNG.
bool readPngSize(const std::string& path, int* width, int* height);
// Decodes a PNG file into RGBA8; false on any failure.
bool decodePng(const std::string& path, Image* out);
// Decodes a PNG file of the given size as RGBA8 straight into `rows` (rows `pitch` bytes apart, at least
// width * 4): a renderer's own texture memory, so that no second copy is made. False on any failure, a
// file whose size is not the one given included; the rows may then hold part of the picture.
bool decodePngInto(const std::string& path, int width, int height, uint8_t* rows, size_t pitch);
// Decodes a PNG file as RGBA8 a row at a time, top to bottom, so that a caller that makes the picture
// smaller never holds it whole: `start(width, height)` once the header is read (false stops there), then
// `row(rgba)` for each row. False on any failure, after which the rows seen may be part of the picture.
// An interlaced file, whose rows come in passes, is decoded whole first.
bool decodePngRows(const std::string& path, const std::function<bool(int, int)>& start,
                   const std::function<void(const uint8_t*)>& row);
// Writes RGBA8 as a PNG file, whole or not at all (see writeFileReplacing in base/Files.h); false with the reason on
// any failure, a full disk included.
bool writePng(const std::string& path, const Image& img, std::string* error = nullptr);
// The same PNG in memory (a picture kept in a database), and back.
bool encodePng(const Image& img, std::vector<uint8_t>* out);
bool decodePngData(const std::vector<uint8_t>& png, Image* out);
// Whether PNG bytes are whole: the signature, and every chunk's checksum up to the end marker (one
// damaged byte anywhere fails); false with what is wrong. Nothing is decoded.
bool checkPngData(const std::vector<uint8_t>& png, std::string* why);
// Width and height from the first 24 bytes of a PNG; false when they are not a PNG's.
bool pngHeaderSize(const unsigned char* bytes, size_t n, int* width, int* height);

// Hands the whole pages of [data, data + bytes) (private memory of this process, such as a heap block)
// that hold only zero bytes back to the system: they still read as zero, so nothing changes for whoever
// reads them, but they take no memory until written. A decoded picture keeps none (the transparent
// border of a layer picture is most of it). Returns the bytes handed back (0 where the system offers no
// way to do this).
size_t returnZeroPages(void* data, size_t bytes);

// A 64 x 64 magenta and black checker for pictures that cannot be found.
Image placeholderImage();

// The smallest box of pixels outside which every byte of the image is zero (fully transparent black, the
// border of most layer pictures); w and h are 0 for an image with no such pixel.
struct PixelBox {
    int x = 0, y = 0, w = 0, h = 0;
    bool empty() const { return w <= 0 || h <= 0; }
};
PixelBox nonZeroBox(const Image& img);

} // namespace stage
