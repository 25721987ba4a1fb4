/*
 * Turns a sprite's RGBA rows into PNG bytes in memory and puts them on disk. The data of a chunk
 * is gathered in its own buffer first, because a chunk starts with its length and ends with a
 * checksum over its contents. Encoding relies on the pixel count matching width and height; that
 * check is made in Write before it encodes, so a direct caller of Encode must keep the same rule.
 */
#include "assets/PngWriter.h"

#include <array>
#include <fstream>

#include "engine/Log.h"

namespace {
const std::array<uint32_t, 256>& CrcTable() {
    static const std::array<uint32_t, 256> table = [] {
        std::array<uint32_t, 256> t{};
        for (uint32_t n = 0; n < 256; ++n) {
            uint32_t c = n;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xedb88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    return table;
}

// Returns the raw running register: PutChunk does the closing inversion, so passing a result back
// in as crc continues over more data.
uint32_t Crc(const uint8_t* data, size_t size, uint32_t crc = 0xffffffffu) {
    const auto& table = CrcTable();
    for (size_t i = 0; i < size; ++i) crc = table[(crc ^ data[i]) & 0xff] ^ (crc >> 8);
    return crc;
}

void PutU32(std::vector<uint8_t>& out, uint32_t v) {
    out.push_back(uint8_t(v >> 24));
    out.push_back(uint8_t(v >> 16));
    out.push_back(uint8_t(v >> 8));
    out.push_back(uint8_t(v));
}

// The length counts the data alone, while the checksum also covers the four type bytes; that is
// why start is taken after the length is written.
void PutChunk(std::vector<uint8_t>& out, const char* type, const std::vector<uint8_t>& data) {
    PutU32(out, uint32_t(data.size()));
    const size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    PutU32(out, Crc(&out[start], out.size() - start) ^ 0xffffffffu);
}
}  // namespace

std::vector<uint8_t> PngWriter::Encode(const Sprite& sprite) {
    std::vector<uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    std::vector<uint8_t> header;
    PutU32(header, uint32_t(sprite.width));
    PutU32(header, uint32_t(sprite.height));
    header.insert(header.end(), {8, 6, 0, 0, 0});  // 8 bits, RGBA, deflate, no filter choice, no interlace
    PutChunk(out, "IHDR", header);

    // Raw scanlines, each led by filter type 0.
    std::vector<uint8_t> raw;
    const size_t rowBytes = size_t(sprite.width) * 4;
    raw.reserve((rowBytes + 1) * sprite.height);
    for (int y = 0; y < sprite.height; ++y) {
        raw.push_back(0);
        const uint8_t* row = sprite.pixels.data() + rowBytes * y;
        raw.insert(raw.end(), row, row + rowBytes);
    }
    // zlib stream of stored blocks.
    std::vector<uint8_t> z = {0x78, 0x01};
    size_t offset = 0;
    do {
        // A stored block's length field has 16 bits, hence the 65535 limit. A 100 x 200 picture
        // gives 200 * 401 = 80200 raw bytes, split into 65535 and 14665, and only the second is
        // marked last. The length goes low byte first, followed by its complement.
        const size_t length = std::min<size_t>(65535, raw.size() - offset);
        const bool last = offset + length == raw.size();
        z.push_back(last ? 1 : 0);
        z.push_back(uint8_t(length));
        z.push_back(uint8_t(length >> 8));
        z.push_back(uint8_t(~length));
        z.push_back(uint8_t(~length >> 8));
        z.insert(z.end(), raw.begin() + long(offset), raw.begin() + long(offset + length));
        offset += length;
    } while (offset < raw.size());
    // Adler-32 of the uncompressed bytes; reducing at every step keeps both sums below 65521, so b
    // << 16 fits 32 bits.
    uint32_t a = 1, b = 0;
    for (uint8_t byte : raw) {
        a = (a + byte) % 65521;
        b = (b + a) % 65521;
    }
    PutU32(z, (b << 16) | a);
    PutChunk(out, "IDAT", z);
    PutChunk(out, "IEND", {});
    return out;
}

bool PngWriter::Write(const std::string& file, const Sprite& sprite) {
    if (sprite.width <= 0 || sprite.height <= 0 || sprite.pixels.size() != size_t(sprite.width) * sprite.height * 4) {
        Debug::LogError("PngWriter: no picture to write to " + file);
        return false;
    }
    const std::vector<uint8_t> bytes = Encode(sprite);
    std::ofstream stream(file, std::ios::binary | std::ios::trunc);
    if (!stream || !stream.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()))) {
        Debug::LogError("PngWriter: cannot write " + file);
        return false;
    }
    return true;
}
