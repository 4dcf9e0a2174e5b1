#include "engine/presentation/SoundFileCheck.h"

#include <cstdint>
#include <cstring>
#include <fstream>
#include <vector>

namespace ks {

namespace {

// The most of a file its headers are looked for in: a WAV file's chunks
// before its samples, an Ogg file's first page, a FLAC file's first block.
constexpr std::size_t HEADER_BYTES = 64 * 1024;

constexpr std::uint32_t WAVE_PCM = 1;
constexpr std::uint32_t WAVE_EXTENSIBLE = 0xFFFE;
// The first bytes of the extensible layout's sub-format for integer PCM.
constexpr unsigned char PCM_SUBFORMAT[] = {0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x10, 0x00,
                                           0x80, 0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};

class Header {
public:
    explicit Header(std::vector<unsigned char> bytes) : m_bytes(std::move(bytes)) {}

    bool has(std::size_t at, std::size_t size) const { return at <= m_bytes.size() && m_bytes.size() - at >= size; }
    bool matches(std::size_t at, const void* text, std::size_t size) const {
        return has(at, size) && std::memcmp(m_bytes.data() + at, text, size) == 0;
    }
    // Little-endian, as WAV stores numbers; 0 past the end.
    std::uint32_t little(std::size_t at, std::size_t size) const {
        if (!has(at, size))
            return 0;
        std::uint32_t value = 0;
        for (std::size_t i = size; i-- > 0;)
            value = (value << 8) | m_bytes[at + i];
        return value;
    }
    unsigned char byte(std::size_t at) const { return has(at, 1) ? m_bytes[at] : 0; }

private:
    std::vector<unsigned char> m_bytes;
};

bool isPcmFormat(const Header& header, std::size_t chunk) {
    const std::uint32_t format = header.little(chunk, 2);
    const std::uint32_t bits = header.little(chunk + 14, 2);
    if (bits != 8 && bits != 16 && bits != 24 && bits != 32)
        return false;
    if (format == WAVE_PCM)
        return header.has(chunk, 16);
    return format == WAVE_EXTENSIBLE && header.matches(chunk + 24, PCM_SUBFORMAT, sizeof PCM_SUBFORMAT);
}

// RIFF, WAVE, then chunks: a format chunk of integer PCM, and a data chunk.
bool isWave(const Header& header) {
    if (!header.matches(0, "RIFF", 4) || !header.matches(8, "WAVE", 4))
        return false;
    bool pcm = false;
    std::size_t chunk = 12;
    while (header.has(chunk, 8)) {
        const std::size_t size = header.little(chunk + 4, 4);
        if (header.matches(chunk, "fmt ", 4)) {
            if (!isPcmFormat(header, chunk + 8))
                return false;
            pcm = true;
        } else if (header.matches(chunk, "data", 4)) {
            return pcm;
        }
        chunk += 8 + size + (size & 1);
    }
    return false;
}

// An Ogg page whose first packet is a Vorbis identification header.
bool isOggVorbis(const Header& header) {
    if (!header.matches(0, "OggS", 4))
        return false;
    const std::size_t packet = 27 + header.byte(26);
    return header.byte(packet) == 1 && header.matches(packet + 1, "vorbis", 6);
}

// fLaC, then the stream's first metadata block, which must be its STREAMINFO.
bool isFlac(const Header& header) {
    return header.matches(0, "fLaC", 4) && header.has(4, 38) && (header.byte(4) & 0x7F) == 0;
}

} // namespace

bool isDecodableSoundFile(const std::string& fileName) {
    std::ifstream file(fileName, std::ios::binary);
    if (!file)
        return false;
    std::vector<unsigned char> bytes(HEADER_BYTES);
    file.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    bytes.resize(static_cast<std::size_t>(file.gcount()));
    const Header header(std::move(bytes));
    return isWave(header) || isOggVorbis(header) || isFlac(header);
}

} // namespace ks
