#include "platform/Decoders.h"

#include <turbojpeg.h>

#include <memory>

namespace {

// A broken stream is refused rather than shown in part, and a progressive one may not make the decoder
// loop over thousands of scans.
constexpr int JPEG_FLAGS = TJFLAG_STOPONWARNING | TJFLAG_LIMITSCANS;

// The smallest of the decoder's own scales that still gives enough pixels for that box.
tjscalingfactor LeastScale(int width, int height, int boxWidth, int boxHeight) {
    const auto [leastWidth, leastHeight] = Bitmap::FittedSides(width, height, boxWidth, boxHeight);
    tjscalingfactor least{1, 1};
    int count = 0;
    const tjscalingfactor* factors = tjGetScalingFactors(&count);
    for (int i = 0; factors && i < count; ++i) {
        const tjscalingfactor factor = factors[i];
        const bool bSmaller = factor.num * least.denom < least.num * factor.denom;
        if (bSmaller && TJSCALED(width, factor) >= leastWidth && TJSCALED(height, factor) >= leastHeight) {
            least = factor;
        }
    }
    return least;
}

}  // namespace

bool Decoders::DecodeJpeg(std::string_view file, int maxSide, std::optional<Box> box, FittedBitmap& fitted,
                          Bitmap::Cost& /*untold*/) {
    const std::unique_ptr<void, decltype(&tjDestroy)> decoder(tjInitDecompress(), tjDestroy);
    if (!decoder) return false;
    const auto* bytes = reinterpret_cast<const unsigned char*>(file.data());
    int sampling = 0, colorSpace = 0;
    Bitmap& bitmap = fitted.pixels;
    bitmap.bOpaque = true;
    if (tjDecompressHeader3(decoder.get(), bytes, file.size(), &fitted.fileWidth, &fitted.fileHeight,
                            &sampling, &colorSpace) != 0 ||
        !IsModest(fitted.fileWidth, fitted.fileHeight, maxSide)) {
        return false;
    }
    const tjscalingfactor scale =
        box ? LeastScale(fitted.fileWidth, fitted.fileHeight, box->width, box->height)
            : tjscalingfactor{1, 1};
    bitmap.width = TJSCALED(fitted.fileWidth, scale);
    bitmap.height = TJSCALED(fitted.fileHeight, scale);
    return tjDecompress2(decoder.get(), bytes, file.size(), Allocate(bitmap), bitmap.width, 0, bitmap.height,
                         TJPF_BGRA, JPEG_FLAGS) == 0;
}
