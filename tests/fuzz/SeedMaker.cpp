// Makes the fuzzers' first inputs: saves as the game writes them, for the local and the online reader, and
// small banners of each kind that the game takes. Each is read back as the game reads it, so that a first
// input that the game refuses stops the run. See docs/architecture.md for how to run it.
//
//     brondel-fuzz-seeds SAVE FOLDER
//
// SAVE is a slot that the game saved; FOLDER gets local/, online/ and banners/.
#include <png.h>
#include <turbojpeg.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/Application.h"
#include "core/SaveRecord.h"
#include "core/gGameData.h"
#include "platform/Store.h"
#include "platform/TempFolder.h"
#include "platform/services/ImageRequest.h"

namespace {

namespace fs = std::filesystem;

void Write(const fs::path& file, std::string_view bytes) {
    std::ofstream out(file, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) throw std::runtime_error("cannot write " + file.string());
}

std::string Read(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + file.string());
    return {std::istreambuf_iterator<char>(in), {}};
}

// The records: the save that was given, a new game's, and a cleared slot.
std::vector<nlohmann::json> Records(const fs::path& save) {
    const auto played = ParseJsonObject(Read(save));
    if (!played || !SaveRecord::HoldsProfile(*played))
        throw std::runtime_error(save.string() + " holds no game");
    gGameData blank;
    return {*played, SaveRecord::Write(blank), {{SaveRecord::SAVED_KEY, false}}};
}

// A picture of a few colours that change across it, so that each decoder has some work to do.
std::vector<unsigned char> Picture(int width, int height, int channels) {
    std::vector<unsigned char> pixels;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            for (int c = 0; c < channels; ++c)
                pixels.push_back(static_cast<unsigned char>((x * 5 + y * 3) * (c + 1)));
        }
    }
    return pixels;
}

void WriteBanner(const fs::path& file, std::string_view bytes) {
    if (!ImageRequest::Accept(bytes, {300, 250}))
        throw std::runtime_error("the game refuses " + file.string());
    Write(file, bytes);
}

void WritePng(const fs::path& file, int width, int height, png_uint_32 format) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = format;
    // A 16-bit format takes two bytes a sample.
    const std::vector<unsigned char> pixels =
        Picture(width, height, static_cast<int>(PNG_IMAGE_PIXEL_SIZE(format)));
    std::vector<unsigned char> png(PNG_IMAGE_PNG_SIZE_MAX(image));
    png_alloc_size_t size = png.size();
    if (!png_image_write_to_memory(&image, png.data(), &size, 0, pixels.data(), 0, nullptr))
        throw std::runtime_error("cannot encode " + file.string() + ": " + image.message);
    WriteBanner(file, {reinterpret_cast<const char*>(png.data()), size});
}

void WriteJpeg(const fs::path& file, int width, int height, bool bGrey, int flags) {
    tjhandle encoder = tjInitCompress();
    const std::vector<unsigned char> pixels = Picture(width, height, bGrey ? 1 : 3);
    unsigned char* jpeg = nullptr;
    unsigned long size = 0;
    const int failed = tjCompress2(encoder, pixels.data(), width, 0, height, bGrey ? TJPF_GRAY : TJPF_RGB,
                                   &jpeg, &size, bGrey ? TJSAMP_GRAY : TJSAMP_420, 80, flags);
    const std::string bytes = failed ? "" : std::string(reinterpret_cast<const char*>(jpeg), size);
    tjFree(jpeg);
    tjDestroy(encoder);
    if (failed) throw std::runtime_error("cannot encode " + file.string());
    WriteBanner(file, bytes);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: brondel-fuzz-seeds SAVE FOLDER\n";
        return 2;
    }
    try {
        // A profile is read and written against the game's tables.
        const TempFolder stores;
        const Application game(stores.Path(), Application::Start::Blank);

        const fs::path folder = argv[2];
        for (const char* kind : {"local", "online", "banners"}) fs::create_directories(folder / kind);
        int index = 0;
        for (const nlohmann::json& record : Records(argv[1])) {
            const std::string name = "save" + std::to_string(++index);
            const std::string text = record.dump(1);
            const std::string encoded = SaveRecord::Encode(record);
            gGameData profile;
            if (SaveRecord::HoldsProfile(record)) {
                SaveRecord::Read(*ParseJsonObject(text), profile);
                SaveRecord::Read(SaveRecord::Decode(encoded), profile);
            }
            Write(folder / "local" / (name + ".json"), text);
            // The online reader takes the text as it arrives and also as bytes, compressed or not.
            Write(folder / "online" / (name + ".txt"), encoded);
            Write(folder / "online" / (name + ".json"), record.dump());
        }
        WritePng(folder / "banners" / "colour.png", 60, 50, PNG_FORMAT_RGBA);
        WritePng(folder / "banners" / "opaque.png", 30, 25, PNG_FORMAT_RGB);
        WritePng(folder / "banners" / "grey.png", 16, 12, PNG_FORMAT_GRAY);
        // 16 bits a sample, which libpng's writer marks as linear: the decoder turns it to sRGB.
        WritePng(folder / "banners" / "deep.png", 20, 16, PNG_FORMAT_LINEAR_RGB_ALPHA);
        WriteJpeg(folder / "banners" / "colour.jpg", 60, 50, false, 0);
        WriteJpeg(folder / "banners" / "progressive.jpg", 48, 40, false, TJFLAG_PROGRESSIVE);
        WriteJpeg(folder / "banners" / "grey.jpg", 16, 12, true, 0);
        // Longer than the fuzzer's box, and so shrunk, both ways: the PNG whole, the JPEG from the least of
        // its scales that fills the box. Thin, since every shrink that the fuzzer tries costs it time.
        WritePng(folder / "banners" / "wide.png", 1300, 3, PNG_FORMAT_RGBA);
        WritePng(folder / "banners" / "tall.png", 3, 1100, PNG_FORMAT_RGBA);
        WriteJpeg(folder / "banners" / "wide.jpg", 1300, 2, false, 0);
    } catch (const std::exception& error) {
        std::cerr << "brondel-fuzz-seeds: " << error.what() << "\n";
        return 1;
    }
    return 0;
}
