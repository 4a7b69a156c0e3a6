/*
 * Records a frame's drawing calls and, at Flush, draws them in software into a buffer of 32-bit
 * premultiplied pixels. SetTarget starts a frame; fills, copies and polygons are then appended
 * with the clip and origin in force. Flush gives each call a hash and a box, compares the list
 * with the last frame's to find the damaged rectangles, and shares the damaged rows out between
 * the caller and helper threads. Each thread replays the calls in order through the span routines.
 * Pictures are held by pointer, so their pixels must stay in place until Flush returns.
 */
#include "engine/sdl/Compositor.h"

// SSE2 and AVX2 spans on x86; elsewhere (a phone's ARM) and with PROPBOX_PORTABLE_COMPOSITOR
// the plain loops, which give the same pixels.
#if (defined(__x86_64__) || defined(__i386__)) && !defined(PROPBOX_PORTABLE_COMPOSITOR)
#define PROPBOX_X86_SPANS 1
#include <immintrin.h>
#else
#define PROPBOX_X86_SPANS 0
#endif

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstring>

namespace engine {

namespace {

// Channel multipliers 0–256 in memory order (blue, green, red, alpha) of a colour mod: the mod's
// colour times its alpha for the colour channels, its alpha for the alpha channel.
void ModOf(Rgba8 c, uint16_t out[4]) {
    // Adding the top bit turns 255 into 256 and leaves values up to 127 alone, so that multiplying
    // by the result and shifting right by 8 keeps a full channel exact.
    auto scale = [](int v) { return uint16_t(v + (v >> 7)); };   // 0–255 → 0–256
    // Adding 127 before the division rounds to nearest: colour 200 at alpha 128 gives 25727 / 255
    // = 100.
    out[0] = scale((c.b * c.a + 127) / 255);
    out[1] = scale((c.g * c.a + 127) / 255);
    out[2] = scale((c.r * c.a + 127) / 255);
    out[3] = scale(c.a);
}

// One premultiplied pixel over another, the source first multiplied by `m`.
inline uint32_t BlendPixel(uint32_t d, uint32_t s, const uint16_t m[4]) {
    uint32_t sc[4], out = 0;
    for (int k = 0; k < 4; ++k) sc[k] = (((s >> (8 * k)) & 0xFFu) * m[k]) >> 8;
    // What the target keeps, out of 256. Source alpha 255 gives 0, alpha 0 gives 256 (target
    // untouched), alpha 128 gives 127.
    const uint32_t ia = 256 - (sc[3] + (sc[3] >> 7));
    for (int k = 0; k < 4; ++k) {
        // The clamp below stops a channel brighter than its alpha from carrying into the next
        // channel's bits.
        uint32_t v = sc[k] + ((((d >> (8 * k)) & 0xFFu) * ia) >> 8);
        out |= std::min(v, 255u) << (8 * k);
    }
    return out;
}

// Sets the arithmetic that the vector versions must match pixel for pixel, since they hand it
// their leftovers; n may be 0.
void BlendScalar(uint32_t* d, const uint32_t* s, int n, const uint16_t m[4]) {
    for (int i = 0; i < n; ++i) d[i] = BlendPixel(d[i], s[i], m);
}

#if PROPBOX_X86_SPANS
// BlendPixel's arithmetic on four pixels at a time in 16-bit lanes. The largest product, 255 * 256
// = 65280, still fits an unsigned lane, which is why the shifts are logical ones.
void BlendSse2(uint32_t* d, const uint32_t* s, int n, const uint16_t m[4]) {
    const __m128i zero = _mm_setzero_si128(), c256 = _mm_set1_epi16(256);
    const __m128i mod = _mm_set_epi16(short(m[3]), short(m[2]), short(m[1]), short(m[0]), short(m[3]), short(m[2]),
                                      short(m[1]), short(m[0]));
    const bool identity = m[0] == 256 && m[1] == 256 && m[2] == 256 && m[3] == 256;
    const __m128i opaque = _mm_set1_epi32(int(0xFF000000u));
    int i = 0;
    for (; i + 4 <= n; i += 4) {
        __m128i sv = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i));
        // A zero pixel adds nothing and has alpha 0, so the target stays as it is whatever the
        // mod.
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(sv, zero)) == 0xFFFF) continue;   // all clear
        // Only with an identity mod may solid pixels be stored as they are; any other mod could
        // dim them or make them translucent.
        if (identity && _mm_movemask_epi8(_mm_cmpeq_epi32(_mm_and_si128(sv, opaque), opaque)) == 0xFFFF) {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i), sv);          // all solid
            continue;
        }
        __m128i dv = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + i));
        __m128i slo = _mm_srli_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(sv, zero), mod), 8);
        __m128i shi = _mm_srli_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(sv, zero), mod), 8);
        // Selector 0xFF copies lane 3, the alpha, over all four lanes of each pixel, so one
        // multiplication scales every channel of the target by the same amount.
        __m128i alo = _mm_shufflehi_epi16(_mm_shufflelo_epi16(slo, 0xFF), 0xFF);
        __m128i ahi = _mm_shufflehi_epi16(_mm_shufflelo_epi16(shi, 0xFF), 0xFF);
        alo = _mm_sub_epi16(c256, _mm_add_epi16(alo, _mm_srli_epi16(alo, 7)));
        ahi = _mm_sub_epi16(c256, _mm_add_epi16(ahi, _mm_srli_epi16(ahi, 7)));
        __m128i dlo = _mm_srli_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(dv, zero), alo), 8);
        __m128i dhi = _mm_srli_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(dv, zero), ahi), 8);
        // Packing saturates at 255, which is the scalar version's std::min.
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i),
                         _mm_packus_epi16(_mm_add_epi16(dlo, slo), _mm_add_epi16(dhi, shi)));
    }
    // The last pixels, three at most.
    BlendScalar(d + i, s + i, n - i, m);
}

// The attribute allows AVX2 instructions in this function alone, so the rest still runs on
// processors without them. Call it only when kAvx2 is true.
__attribute__((target("avx2"))) void BlendAvx2(uint32_t* d, const uint32_t* s, int n, const uint16_t m[4]) {
    const __m256i zero = _mm256_setzero_si256(), c256 = _mm256_set1_epi16(256);
    const __m256i mod = _mm256_set_epi16(short(m[3]), short(m[2]), short(m[1]), short(m[0]), short(m[3]), short(m[2]),
                                         short(m[1]), short(m[0]), short(m[3]), short(m[2]), short(m[1]), short(m[0]),
                                         short(m[3]), short(m[2]), short(m[1]), short(m[0]));
    const bool identity = m[0] == 256 && m[1] == 256 && m[2] == 256 && m[3] == 256;
    const __m256i opaque = _mm256_set1_epi32(int(0xFF000000u));
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        __m256i sv = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(s + i));
        if (_mm256_testz_si256(sv, sv)) continue;   // all clear
        // The mask has one bit for each of 32 bytes, so all set reads as -1.
        if (identity && _mm256_movemask_epi8(_mm256_cmpeq_epi32(_mm256_and_si256(sv, opaque), opaque)) == -1) {
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(d + i), sv);
            continue;
        }
        __m256i dv = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(d + i));
        // The 256-bit unpack works within each 128-bit half, and so does the pack at the end, so
        // the pixels come back in their own order without a permute.
        __m256i slo = _mm256_srli_epi16(_mm256_mullo_epi16(_mm256_unpacklo_epi8(sv, zero), mod), 8);
        __m256i shi = _mm256_srli_epi16(_mm256_mullo_epi16(_mm256_unpackhi_epi8(sv, zero), mod), 8);
        __m256i alo = _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(slo, 0xFF), 0xFF);
        __m256i ahi = _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(shi, 0xFF), 0xFF);
        alo = _mm256_sub_epi16(c256, _mm256_add_epi16(alo, _mm256_srli_epi16(alo, 7)));
        ahi = _mm256_sub_epi16(c256, _mm256_add_epi16(ahi, _mm256_srli_epi16(ahi, 7)));
        __m256i dlo = _mm256_srli_epi16(_mm256_mullo_epi16(_mm256_unpacklo_epi8(dv, zero), alo), 8);
        __m256i dhi = _mm256_srli_epi16(_mm256_mullo_epi16(_mm256_unpackhi_epi8(dv, zero), ahi), 8);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(d + i),
                            _mm256_packus_epi16(_mm256_add_epi16(dlo, slo), _mm256_add_epi16(dhi, shi)));
    }
    // Up to seven pixels are left; the SSE2 version takes four of them if it can and passes the
    // rest to the scalar loop.
    BlendSse2(d + i, s + i, n - i, m);
}

#endif

// A premultiplied colour `c` (channels in memory order) over n pixels.
void FillScalar(uint32_t* d, int n, const uint16_t c[4], uint16_t ia) {
    // `c` is already multiplied by its alpha and `ia` is the target's share out of 256, both
    // worked out once by the caller for the whole shape.
    for (int i = 0; i < n; ++i) {
        uint32_t out = 0;
        for (int k = 0; k < 4; ++k) {
            uint32_t v = c[k] + ((((d[i] >> (8 * k)) & 0xFFu) * ia) >> 8);
            out |= std::min(v, 255u) << (8 * k);
        }
        d[i] = out;
    }
}

#if PROPBOX_X86_SPANS
__attribute__((target("avx2"))) void FillAvx2(uint32_t* d, int n, const uint16_t c[4], uint16_t ia) {
    const __m256i zero = _mm256_setzero_si256();
    const __m256i col = _mm256_set_epi16(short(c[3]), short(c[2]), short(c[1]), short(c[0]), short(c[3]), short(c[2]),
                                         short(c[1]), short(c[0]), short(c[3]), short(c[2]), short(c[1]), short(c[0]),
                                         short(c[3]), short(c[2]), short(c[1]), short(c[0]));
    const __m256i inv = _mm256_set1_epi16(short(ia));
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        __m256i dv = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(d + i));
        // The colour is added after the shift, as in FillScalar; adding it before would round
        // differently and the leftovers would show another shade.
        __m256i lo = _mm256_add_epi16(_mm256_srli_epi16(_mm256_mullo_epi16(_mm256_unpacklo_epi8(dv, zero), inv), 8), col);
        __m256i hi = _mm256_add_epi16(_mm256_srli_epi16(_mm256_mullo_epi16(_mm256_unpackhi_epi8(dv, zero), inv), 8), col);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(d + i), _mm256_packus_epi16(lo, hi));
    }
    FillScalar(d + i, n - i, c, ia);
}

void FillSse2(uint32_t* d, int n, const uint16_t c[4], uint16_t ia) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i col = _mm_set_epi16(short(c[3]), short(c[2]), short(c[1]), short(c[0]), short(c[3]), short(c[2]),
                                      short(c[1]), short(c[0]));
    const __m128i inv = _mm_set1_epi16(short(ia));
    int i = 0;
    for (; i + 4 <= n; i += 4) {
        __m128i dv = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + i));
        __m128i lo = _mm_add_epi16(_mm_srli_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(dv, zero), inv), 8), col);
        __m128i hi = _mm_add_epi16(_mm_srli_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(dv, zero), inv), 8), col);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i), _mm_packus_epi16(lo, hi));
    }
    // The scalar loop finishes the row with the same colour and share, so no seam shows where the
    // vectors stop.
    FillScalar(d + i, n - i, c, ia);
}
#endif

// The picture pixels under n target pixels along a span: picture coordinates (16.16 fixed
// point) start at (u, v) and step by (du, dv), clamped to the picture.
void GatherScalar(uint32_t* out, int n, int32_t u, int32_t v, int32_t du, int32_t dv, const PixelImage& image) {
    const int wMax = image.width - 1, hMax = image.height - 1;
    for (int i = 0; i < n; ++i, u += du, v += dv) {
        // The arithmetic shift rounds down, so a coordinate just below zero becomes -1 and is
        // clamped to 0. The clamp is what keeps a span that runs slightly past the picture's edge
        // inside its pixels.
        int tx = std::clamp(u >> 16, 0, wMax), ty = std::clamp(v >> 16, 0, hMax);
        // The pitch counts pixels, not bytes; widening before the product keeps large pictures
        // from overflowing an int.
        out[i] = image.pixels[static_cast<long>(ty) * image.pitch + tx];
    }
}

#if PROPBOX_X86_SPANS
__attribute__((target("avx2"))) void GatherAvx2(uint32_t* out, int n, int32_t u, int32_t v, int32_t du, int32_t dv,
                                                const PixelImage& image) {
    const __m256i steps = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
    // Lanes hold the coordinates of pixels 0 to 7, that is u, u + du, up to u + 7 * du; each turn
    // then moves all of them on by eight steps.
    __m256i uu = _mm256_add_epi32(_mm256_set1_epi32(u), _mm256_mullo_epi32(steps, _mm256_set1_epi32(du)));
    __m256i vv = _mm256_add_epi32(_mm256_set1_epi32(v), _mm256_mullo_epi32(steps, _mm256_set1_epi32(dv)));
    const __m256i du8 = _mm256_set1_epi32(du * 8), dv8 = _mm256_set1_epi32(dv * 8);
    const __m256i zero = _mm256_setzero_si256(), wMax = _mm256_set1_epi32(image.width - 1),
                  hMax = _mm256_set1_epi32(image.height - 1), pitch = _mm256_set1_epi32(image.pitch);
    const int* base = reinterpret_cast<const int*>(image.pixels);
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        __m256i tx = _mm256_min_epi32(_mm256_max_epi32(_mm256_srai_epi32(uu, 16), zero), wMax);
        __m256i ty = _mm256_min_epi32(_mm256_max_epi32(_mm256_srai_epi32(vv, 16), zero), hMax);
        __m256i index = _mm256_add_epi32(_mm256_mullo_epi32(ty, pitch), tx);
        // The index counts pixels, and the scale of 4 turns it into bytes.
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + i), _mm256_i32gather_epi32(base, index, 4));
        uu = _mm256_add_epi32(uu, du8);
        vv = _mm256_add_epi32(vv, dv8);
    }
    // The leftovers start from the coordinates i steps along, so they pick the same picture pixels
    // as a scalar walk from the start.
    GatherScalar(out + i, n - i, u + du * i, v + dv * i, du, dv, image);
}

// Asked once at start-up, so that a span pays for a branch and not for a processor query.
const bool kAvx2 = __builtin_cpu_supports("avx2");

void Blend(uint32_t* d, const uint32_t* s, int n, const uint16_t m[4]) {
    if (kAvx2) BlendAvx2(d, s, n, m);
    else BlendSse2(d, s, n, m);
}

void FillSpan(uint32_t* d, int n, const uint16_t c[4], uint16_t ia) {
    if (kAvx2) FillAvx2(d, n, c, ia);
    else FillSse2(d, n, c, ia);
}

// SSE2 has no gather instruction, so without AVX2 the plain loop is used.
void GatherSpan(uint32_t* out, int n, int32_t u, int32_t v, int32_t du, int32_t dv, const PixelImage& image) {
    if (kAvx2) GatherAvx2(out, n, u, v, du, dv, image);
    else GatherScalar(out, n, u, v, du, dv, image);
}
#else
void Blend(uint32_t* d, const uint32_t* s, int n, const uint16_t m[4]) { BlendScalar(d, s, n, m); }
void FillSpan(uint32_t* d, int n, const uint16_t c[4], uint16_t ia) { FillScalar(d, n, c, ia); }
void GatherSpan(uint32_t* out, int n, int32_t u, int32_t v, int32_t du, int32_t dv, const PixelImage& image) {
    GatherScalar(out, n, u, v, du, dv, image);
}
#endif

// First pixel whose centre is at or after `edge`.
inline int FirstCentre(float edge) { return int(std::ceil(edge - 0.5f)); }

// The pixel columns (or rows) a rectangle from `start` of `length` covers, placed as SDL's
// software renderer places them: the position and the length cut to whole pixels.
inline void PixelRange(float start, float length, int& first, int& end) {
    // The conversion cuts towards zero, and the length is cut apart from the start: start 10.7 and
    // length 5.9 give pixels 10 to 14, with `end` at 15.
    first = int(start);
    end = first + int(length);
}

// 16.16 fixed point, rounded.
inline int32_t Fixed(float v) {
    // The half added below makes the cutting conversion round to nearest, away from zero on ties.
    // The value must lie within about ±32768 for the result to fit 32 bits.
    float f = v * 65536.0f;
    return int32_t(f + (f >= 0 ? 0.5f : -0.5f));
}

bool IsIdentity(const uint16_t m[4]) { return m[0] == 256 && m[1] == 256 && m[2] == 256 && m[3] == 256; }

}  // namespace

// Works in place and must run once per picture, since a second pass would darken translucent
// pixels again. The result tells whether every pixel had alpha 255, which is what lets Span copy
// rows without blending; the pitch is in pixels.
bool Premultiply(uint32_t* pixels, int width, int height, int pitch) {
    bool opaque = true;
    for (int y = 0; y < height; ++y) {
        uint32_t* row = pixels + static_cast<long>(y) * pitch;
        for (int x = 0; x < width; ++x) {
            uint32_t p = row[x], a = p >> 24;
            if (a == 255) continue;
            opaque = false;
            auto mul = [a](uint32_t c) { return (c * a + 127) / 255; };
            // A pixel with alpha 0 becomes 0 in every channel, the form that the vector blends
            // skip.
            row[x] = a << 24 | mul((p >> 16) & 0xFF) << 16 | mul((p >> 8) & 0xFF) << 8 | mul(p & 0xFF);
        }
    }
    return opaque;
}

uint64_t NewPixelSerial() {
    // Starts at 1 because SameImage takes serial 0 as never equal. Only uniqueness matters, so
    // relaxed ordering is enough.
    static std::atomic<uint64_t> next{1};
    return next.fetch_add(1, std::memory_order_relaxed);
}

Compositor::Compositor(int threads) {
    // Room for a busy frame's calls and their comparison from the start, so that the first
    // frame busier than any before (the first burst of fire) does not grow them.
    for (auto* v : {&commands_, &previous_}) v->reserve(kReservedCommands);
    for (auto* v : {&hashes_, &previousHashes_}) v->reserve(kReservedCommands);
    for (auto* v : {&boxes_, &previousBoxes_}) v->reserve(kReservedCommands);
    tableHead_.reserve(2 * kReservedCommands);
    tableHash_.reserve(2 * kReservedCommands);
    for (auto* v : {&nextSame_, &match_, &tails_, &parent_}) v->reserve(kReservedCommands);
    keptNow_.reserve(kReservedCommands);
    keptBefore_.reserve(kReservedCommands);
    damage_.reserve(kMaxDamageRects);
    // One band per thread, 1 to 8 of them. Band 0 belongs to the thread that calls Flush, so a
    // count of 1 starts no helper.
    bands_.resize(size_t(std::clamp(threads, 1, 8)));
    for (size_t i = 1; i < bands_.size(); ++i) {
        helpers_.push_back(std::make_unique<Helper>());
        helpers_.back()->thread = std::thread([this, i] { Worker(i); });
    }
}

Compositor::~Compositor() {
    {
        // Set under the lock, so a helper that has just tested its condition cannot go to sleep
        // and miss the change.
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    for (auto& h : helpers_) h->wake.notify_one();
    // The helpers use the bands, the mutex and the call list, so they must have ended before those
    // members are destroyed.
    for (auto& h : helpers_) h->thread.join();
}

// Starts a frame: calls recorded but not flushed are dropped, and the origin and clip are reset.
// The last frame's list is kept, so Flush can still compare when the target is the same.
void Compositor::SetTarget(uint32_t* pixels, int width, int height, int pitch) {
    pixels_ = pixels;
    width_ = width;
    height_ = height;
    pitch_ = pitch;
    originX_ = originY_ = 0;
    commands_.clear();
    ClearClip();
    // Scratch rows grow and do not shrink. One target width is enough, because every span is
    // clipped to the target before it uses them.
    for (Band& band : bands_) {
        if (int(band.row.size()) < width) band.row.resize(size_t(width));
        if (int(band.columns.size()) < width) band.columns.resize(size_t(width));
    }
}

void Compositor::SetDamageTracking(bool on) {
    tracking_ = on;
    // Turning tracking on or off forgets the last frame, so the next Flush takes the whole target
    // as damaged.
    invalid_ = true;
    previous_.clear();
    previousHashes_.clear();
    previousBoxes_.clear();
}

void Compositor::SetClip(PixelRect c) {
    // Cut to the target, because the drawing routines write wherever the clip allows. The
    // rectangle is in target pixels and the origin is not added. It may come out empty, and calls
    // recorded under it then draw nothing.
    clip_ = {std::max(c.x0, 0), std::max(c.y0, 0), std::min(c.x1, width_), std::min(c.y1, height_)};
}

void Compositor::ClearClip() { clip_ = {0, 0, width_, height_}; }

// The clip and origin are stored with the call, so changing them later does not affect it. The
// reference is good until the next Record, which may move the list.
Compositor::Command& Compositor::Record(Command::Kind kind) {
    commands_.emplace_back();
    Command& c = commands_.back();
    c.kind = kind;
    c.clip = clip_;
    c.originX = originX_;
    c.originY = originY_;
    return c;
}

void Compositor::Fill(uint32_t rgb) { Record(Command::Kind::Fill).rgb = rgb; }

void Compositor::FillRect(float x0, float y0, float x1, float y1, Rgba8 color) {
    // Calls that cannot show are left out of the list, so they cost no comparison and cause no
    // damage.
    if (color.a == 0) return;
    Command& c = Record(Command::Kind::Rect);
    c.x0 = x0; c.y0 = y0; c.x1 = x1; c.y1 = y1;
    c.color = color;
}

void Compositor::Copy(const PixelImage& image, PixelRect src, float x0, float y0, float x1, float y1, Rgba8 mod,
                      bool flipX, bool flipY) {
    if (mod.a == 0 || !image.pixels) return;
    Command& c = Record(Command::Kind::Copy);
    c.image = image;
    c.src = src;
    c.x0 = x0; c.y0 = y0; c.x1 = x1; c.y1 = y1;
    c.color = mod;
    c.flipX = flipX;
    c.flipY = flipY;
}

void Compositor::FillPolygon(const PolygonPoint* points, int count, const PixelImage* image, Rgba8 mod) {
    // Three to eight corners, the room DoPolygon has; any other count drops the whole call. A
    // picture without pixels does so too, while no picture at all means a plain colour.
    if (count < 3 || count > 8 || mod.a == 0 || (image && !image->pixels)) return;
    Command& c = Record(Command::Kind::Polygon);
    std::copy(points, points + count, c.points);
    c.count = count;
    c.hasImage = image != nullptr;
    if (image) c.image = *image;
    c.color = mod;
}

// ---- what changed

namespace {

// Coordinates are hashed and compared by their bits, so both agree on equality: 0 and -0 count as
// different, and a NaN equals itself.
uint32_t Bits(float v) {
    uint32_t b;
    std::memcpy(&b, &v, sizeof b);
    return b;
}

struct Hasher {
    uint64_t h = 0x9E3779B97F4A7C15ull;
    void Add(uint64_t v) {
        // Each value is mixed with all that came before, so the same numbers in another order give
        // another hash.
        h ^= v + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2);
        h *= 0xFF51AFD7ED558CCDull;
    }
    void Add(float v) { Add(uint64_t(Bits(v))); }
    void Add(PixelRect r) {
        // The casts to 32 bits stop a negative coordinate's sign from spilling into the other half
        // of the word.
        Add(uint64_t(uint32_t(r.x0)) << 32 | uint32_t(r.y0));
        Add(uint64_t(uint32_t(r.x1)) << 32 | uint32_t(r.y1));
    }
    void Add(Rgba8 c) { Add(uint64_t(c.r) << 24 | uint64_t(c.g) << 16 | uint64_t(c.b) << 8 | c.a); }
    void Add(const PixelImage& i) {
        // The serial stands for the pixels' content, which is never read here.
        Add(i.serial);
        Add(uint64_t(uint32_t(i.width)) << 32 | uint32_t(i.height));
        Add(uint64_t(uint32_t(i.pitch)) << 1 | uint64_t(i.opaque));
    }
};

bool SameImage(const PixelImage& a, const PixelImage& b) {
    // A picture with serial 0 never matches, so under tracking its calls are drawn again each
    // frame. One whose pixels were changed in place needs a new serial, or the target keeps
    // showing the old ones.
    return a.serial != 0 && a.serial == b.serial && a.pixels == b.pixels && a.width == b.width &&
           a.height == b.height && a.pitch == b.pitch && a.opaque == b.opaque;
}

bool SameRect(PixelRect a, PixelRect b) { return a.x0 == b.x0 && a.y0 == b.y0 && a.x1 == b.x1 && a.y1 == b.y1; }
bool SameColor(Rgba8 a, Rgba8 b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }

// Rectangles that do not meet give an inverted result, so callers test Empty().
PixelRect Intersect(PixelRect a, PixelRect b) {
    return {std::max(a.x0, b.x0), std::max(a.y0, b.y0), std::min(a.x1, b.x1), std::min(a.y1, b.y1)};
}
// Meant for rectangles that are not empty; an empty one would still stretch the result to its
// corners.
PixelRect Union(PixelRect a, PixelRect b) {
    return {std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
}
// The empty test comes first, since an inverted rectangle has two negative sides and their product
// would look like a real area.
long long Area(PixelRect r) { return r.Empty() ? 0 : (long long)(r.x1 - r.x0) * (r.y1 - r.y0); }

// Whole pixels on either side of a span of coordinates, one more for the rounding of each
// drawing routine, kept in a range where ints cannot overflow.
int Below(float v) { return int(std::clamp(std::floor(v), -1e8f, 1e8f)) - 1; }
// Above(10.2) is 12 and Below(10.2) is 9, so a box reaches past anything the drawing routines
// round to.
int Above(float v) { return int(std::clamp(std::ceil(v), -1e8f, 1e8f)) + 1; }

}  // namespace

// The box must hold every pixel the call can touch: Run skips calls by it and Diff builds the
// damage from it, so a box too small would leave stale pixels. The hash must take in everything
// that changes the call's pixels.
void Compositor::Describe() {
    const size_t n = commands_.size();
    hashes_.resize(n);
    boxes_.resize(n);
    for (size_t i = 0; i < n; ++i) {
        const Command& c = commands_[i];
        Hasher h;
        h.Add(uint64_t(c.kind) | uint64_t(c.flipX) << 8 | uint64_t(c.flipY) << 9 | uint64_t(c.hasImage) << 10 |
              uint64_t(uint32_t(c.count)) << 16);
        h.Add(c.clip);
        // The origin is hashed apart from the coordinates, so a call that reaches the same place
        // by another origin counts as changed. That costs a redraw and nothing else.
        h.Add(uint64_t(uint32_t(c.originX)) << 32 | uint32_t(c.originY));
        PixelRect box = c.clip;
        const float ox = float(c.originX), oy = float(c.originY);
        switch (c.kind) {
            case Command::Kind::Fill: h.Add(uint64_t(c.rgb)); break;
            case Command::Kind::Rect:
            case Command::Kind::Copy:
                h.Add(c.x0); h.Add(c.y0); h.Add(c.x1); h.Add(c.y1);
                h.Add(c.color);
                if (c.kind == Command::Kind::Copy) {
                    h.Add(c.image);
                    h.Add(c.src);
                }
                // The ends are sorted first, as a rectangle may be given with them reversed.
                box = Intersect(box, {Below(std::min(c.x0, c.x1) + ox), Below(std::min(c.y0, c.y1) + oy),
                                      Above(std::max(c.x0, c.x1) + ox), Above(std::max(c.y0, c.y1) + oy)});
                break;
            case Command::Kind::Polygon: {
                h.Add(c.color);
                if (c.hasImage) h.Add(c.image);
                float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
                for (int k = 0; k < c.count; ++k) {
                    const PolygonPoint& p = c.points[k];
                    h.Add(p.x); h.Add(p.y); h.Add(p.u); h.Add(p.v);
                    x0 = std::min(x0, p.x); y0 = std::min(y0, p.y);
                    x1 = std::max(x1, p.x); y1 = std::max(y1, p.y);
                }
                box = Intersect(box, {Below(x0 + ox), Below(y0 + oy), Above(x1 + ox), Above(y1 + oy)});
                break;
            }
        }
        hashes_[i] = h.h;
        boxes_[i] = box.Empty() ? PixelRect{} : box;
    }
}

// Settles what equal hashes only suggest. A field added to Command that affects its pixels must be
// compared here and hashed in Describe, or a change in it could go undrawn.
bool Compositor::Same(const Command& a, const Command& b) {
    if (a.kind != b.kind || !SameRect(a.clip, b.clip) || a.originX != b.originX || a.originY != b.originY) return false;
    switch (a.kind) {
        case Command::Kind::Fill: return a.rgb == b.rgb;
        case Command::Kind::Rect:
        case Command::Kind::Copy:
            if (Bits(a.x0) != Bits(b.x0) || Bits(a.y0) != Bits(b.y0) || Bits(a.x1) != Bits(b.x1) ||
                Bits(a.y1) != Bits(b.y1) || !SameColor(a.color, b.color))
                return false;
            return a.kind == Command::Kind::Rect ||
                   (SameImage(a.image, b.image) && SameRect(a.src, b.src) && a.flipX == b.flipX && a.flipY == b.flipY);
        case Command::Kind::Polygon:
            if (a.count != b.count || a.hasImage != b.hasImage || !SameColor(a.color, b.color)) return false;
            if (a.hasImage && !SameImage(a.image, b.image)) return false;
            for (int k = 0; k < a.count; ++k) {
                const PolygonPoint &p = a.points[k], &q = b.points[k];
                if (Bits(p.x) != Bits(q.x) || Bits(p.y) != Bits(q.y) || Bits(p.u) != Bits(q.u) || Bits(p.v) != Bits(q.v))
                    return false;
            }
            return true;
    }
    return false;
}

// Finds which calls are the same in both frames and in the same relative order, and marks the
// boxes of all others as damage. Two frames with equal lists therefore give no damage at all.
void Compositor::Diff() {
    const int now = int(commands_.size()), before = int(previous_.size());
    // The calls of the frame before by hash, each hash's calls chained in their order.
    size_t slots = 16;
    while (slots < size_t(before) * 2) slots *= 2;
    // The slots are a power of two, at least 16 and at least twice the earlier calls (20 calls
    // give 64), so the mask can replace a division and a probe always ends at a free slot.
    tableHash_.assign(slots, 0);
    tableHead_.assign(slots, -1);
    nextSame_.resize(size_t(before));
    const size_t mask = slots - 1;
    auto slotOf = [&](uint64_t hash) {
        // Folds higher bits of the hash into the slot number, then steps to the next slot until it
        // meets this hash or a free one.
        size_t s = size_t(hash ^ (hash >> 29)) & mask;
        while (tableHead_[s] != -1 && tableHash_[s] != hash) s = (s + 1) & mask;
        return s;
    };
    // Walked backwards and pushed at the front, so each chain runs from the earliest call to the
    // latest.
    for (int j = before - 1; j >= 0; --j) {
        size_t s = slotOf(previousHashes_[size_t(j)]);
        tableHash_[s] = previousHashes_[size_t(j)];
        nextSame_[size_t(j)] = tableHead_[s];
        tableHead_[s] = j;
    }
    // Each call of this frame takes the earliest unclaimed equal call of the frame before.
    match_.resize(size_t(now));
    for (int i = 0; i < now; ++i) {
        match_[size_t(i)] = -1;
        size_t s = slotOf(hashes_[size_t(i)]);
        int j = tableHead_[s];
        // -1 means the hash was not there before, -2 that all its calls are claimed; either way
        // this call is new.
        if (j < 0) continue;
        // Only the head of the chain is tried. Two different calls with one hash may stay
        // unmatched, which costs a redraw but cannot leave a wrong picture.
        if (Same(commands_[size_t(i)], previous_[size_t(j)])) {
            match_[size_t(i)] = j;
            tableHead_[s] = nextSame_[size_t(j)];
            if (tableHead_[s] < 0) tableHead_[s] = -2;   // the slot stays taken for the probes after it
        }
    }
    // Of the matched pairs, the longest run in the same order in both frames stays; a pair out
    // of that order (a call moved above or below others) is drawn again.
    tails_.clear();
    parent_.resize(size_t(now));
    for (int i = 0; i < now; ++i) {
        const int j = match_[size_t(i)];
        if (j < 0) continue;
        // tails_[k] is the call that ends a run of k + 1 pairs with the smallest match so far. For
        // matches 0, 3, 1, 2 the tails become 0; 0, 3; 0, 1; and 0, 1, 2, so the call matched to 3
        // is the one drawn again.
        auto at = std::lower_bound(tails_.begin(), tails_.end(), j,
                                   [&](int tail, int value) { return match_[size_t(tail)] < value; });
        // The call before this one in its run, or -1 at the start; tails_ alone does not hold a
        // whole run, as later calls overwrite its entries.
        parent_[size_t(i)] = at == tails_.begin() ? -1 : *(at - 1);
        if (at == tails_.end()) tails_.push_back(i);
        else *at = i;
    }
    keptNow_.assign(size_t(now), 0);
    keptBefore_.assign(size_t(before), 0);
    // Walks the longest run from its last call back to its first.
    for (int i = tails_.empty() ? -1 : tails_.back(); i >= 0; i = parent_[size_t(i)]) {
        keptNow_[size_t(i)] = 1;
        keptBefore_[size_t(match_[size_t(i)])] = 1;
    }
    // A new or moved call damages the place where it is now, and the loop after this one adds the
    // place where a vanished or moved call was. A moved shape thus brings both boxes.
    for (int i = 0; i < now; ++i)
        if (!keptNow_[size_t(i)]) AddDamage(boxes_[size_t(i)]);
    for (int j = 0; j < before; ++j)
        if (!keptBefore_[size_t(j)]) AddDamage(previousBoxes_[size_t(j)]);
}

// Keeps the list short and its rectangles apart from one another, so that Run does not replay a
// translucent call twice over the same pixels.
void Compositor::AddDamage(PixelRect r) {
    r = Intersect(r, {0, 0, width_, height_});
    if (r.Empty()) return;
    constexpr int kNear = 16;   // rectangles this close are drawn as one
    // After a merge the grown rectangle may reach others that were passed over, so the scan starts
    // again. Each merge takes one out of the list, so the loop ends.
    for (;;) {
        bool merged = false;
        for (size_t k = 0; k < damage_.size(); ++k) {
            const PixelRect& d = damage_[k];
            // With a rectangle ending at column 100, one that starts at 115 is joined to it and
            // one that starts at 116 is not, given that their rows are near as well.
            if (d.x0 - kNear < r.x1 && r.x0 < d.x1 + kNear && d.y0 - kNear < r.y1 && r.y0 < d.y1 + kNear) {
                r = Union(r, d);
                // The last entry fills the gap, as the order of the rectangles does not matter.
                damage_[k] = damage_.back();
                damage_.pop_back();
                merged = true;
                break;
            }
        }
        if (merged) continue;
        if (damage_.size() < kMaxDamageRects) {
            damage_.push_back(r);
            return;
        }
        // Full: joined to the rectangle it grows least.
        size_t best = 0;
        // -1 means nothing has been measured yet, so the first rectangle is taken whatever its
        // growth.
        long long growth = -1;
        for (size_t k = 0; k < damage_.size(); ++k) {
            long long g = Area(Union(r, damage_[k])) - Area(damage_[k]);
            if (growth < 0 || g < growth) {
                growth = g;
                best = k;
            }
        }
        // The joined rectangle goes round the loop once more, since it may now touch others; the
        // list has a free place for it.
        r = Union(r, damage_[best]);
        damage_[best] = damage_.back();
        damage_.pop_back();
    }
}

// ---- drawing

void Compositor::Flush() {
    Describe();
    damage_.clear();
    // Drawing only the differences relies on the buffer still holding the last frame, so another
    // buffer, size or pitch means drawing everything.
    const bool sameTarget = drawnPixels_ == pixels_ && drawnWidth_ == width_ && drawnHeight_ == height_ &&
                            drawnPitch_ == pitch_;
    if (!tracking_ || invalid_ || !sameTarget) {
        // With tracking on, an empty list still marks the whole target as damaged, although
        // nothing is drawn. Without tracking, an empty list marks nothing.
        if (!commands_.empty() || (tracking_ && width_ > 0 && height_ > 0)) damage_.push_back({0, 0, width_, height_});
    } else {
        Diff();
    }
    invalid_ = false;
    drawnPixels_ = pixels_;
    drawnWidth_ = width_;
    drawnHeight_ = height_;
    drawnPitch_ = pitch_;
    if (!damage_.empty() && !commands_.empty() && pixels_) Draw();
    if (tracking_) {
        // Swapped and not copied: this frame's list becomes the one to compare with, and the older
        // list's storage is used again. Clearing commands_ must come after this.
        std::swap(commands_, previous_);
        std::swap(hashes_, previousHashes_);
        std::swap(boxes_, previousBoxes_);
    }
    commands_.clear();
}

void Compositor::Draw() {
    // The work: each call's pixels within the damage.
    long long work = 0;
    int top = height_, bottom = 0;
    for (const PixelRect& d : damage_) {
        top = std::min(top, d.y0);
        bottom = std::max(bottom, d.y1);
        // A pixel covered by several calls counts once for each, as it is drawn that many times.
        for (const PixelRect& b : boxes_) work += Area(Intersect(b, d));
    }
    // No more bands than damaged rows, so none is empty.
    const int most = std::min<int>(int(bands_.size()), std::max(1, bottom - top));
    // Work worth six times pixelsPerThread_ asks for 6 threads at a cost of 1, and for 3 at a cost
    // of 2.
    const int threads = int(std::clamp(work / (pixelsPerThread_ * threadCost_), 1LL, (long long)most));
    lastThreads_ = threads;
    // Bands of whole rows over the damaged ones, as even as they come.
    for (int i = 0; i < threads; ++i) {
        Band& band = bands_[size_t(i)];
        // Ten rows from 0 for three threads split into 0–3, 3–6 and 6–10. One band's end is the
        // next one's start, so no row is missed and no two threads write the same row.
        band.y0 = top + (bottom - top) * i / threads;
        band.y1 = top + (bottom - top) * (i + 1) / threads;
    }
    if (threads == 1) {
        Run(bands_[0]);
        return;
    }
    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    {
        std::lock_guard lock(mutex_);
        // The count is set before any helper can see its new number, or one could finish and lower
        // an old count. Helpers not needed this time keep their old number and sleep on.
        pending_ = threads - 1;
        ++generation_;
        for (int i = 1; i < threads; ++i) helpers_[size_t(i - 1)]->go = generation_;
    }
    for (int i = 1; i < threads; ++i) helpers_[size_t(i - 1)]->wake.notify_one();
    Run(bands_[0]);
    const auto own = Clock::now();
    {
        std::unique_lock lock(mutex_);
        // The helpers read the calls, boxes and damage without a lock, so Draw must not return,
        // and Flush must not swap or clear the lists, before the last one is done.
        done_.wait(lock, [this] { return pending_ == 0; });
    }
    // Helpers that lag far behind the caller's band were kept off the cores: fewer threads
    // for a while. Ones that keep up earn the cheaper price back.
    const auto mine = own - start, all = Clock::now() - start;
    // If the caller's band took 300 µs, a total above 800 µs doubles the cost, up to 16. A total
    // below 360 µs, which is 1.2 times the band, halves it again down to 1.
    if (all > mine * 2 + std::chrono::microseconds(200)) threadCost_ = std::min(threadCost_ * 2, 16);
    else if (threadCost_ > 1 && all * 5 < mine * 6) threadCost_ /= 2;
}

void Compositor::Worker(size_t index) {
    Helper& me = *helpers_[index - 1];
    uint64_t seen = 0;
    for (;;) {
        {
            std::unique_lock lock(mutex_);
            // The number is compared with the last one served, so a stray wake-up starts nothing
            // and a job set before the wait began is not missed.
            me.wake.wait(lock, [&] { return stop_ || me.go != seen; });
            if (stop_) return;
            seen = me.go;
        }
        // Runs without the lock so that the bands draw side by side; taking the lock above has
        // already made the caller's lists and band limits visible here.
        Run(bands_[index]);
        {
            std::lock_guard lock(mutex_);
            --pending_;
        }
        done_.notify_one();
    }
}

// Every damaged rectangle replays the calls in the order they were recorded, as later ones blend
// over earlier ones. Calls whose box misses the part are skipped.
void Compositor::Run(Band& band) {
    const size_t n = commands_.size();
    for (const PixelRect& d : damage_) {
        const int y0 = std::max(d.y0, band.y0), y1 = std::min(d.y1, band.y1);
        if (y0 >= y1) continue;
        const PixelRect area{d.x0, y0, d.x1, y1};
        for (size_t i = 0; i < n; ++i) {
            if (Intersect(boxes_[i], area).Empty()) continue;
            const Command& c = commands_[i];
            const PixelRect clip = Intersect(c.clip, area);
            if (!clip.Empty()) Execute(c, band, clip);
        }
    }
}

// `clip` already lies within the call's clip, the damage and the band. The routines write
// unchecked inside it, so each must cut its shape to it first.
void Compositor::Execute(const Command& c, Band& band, PixelRect clip) {
    switch (c.kind) {
        case Command::Kind::Fill: DoFill(c.rgb, clip); break;
        case Command::Kind::Rect: DoRect(c, clip); break;
        case Command::Kind::Copy: DoCopy(c, band, clip); break;
        case Command::Kind::Polygon: DoPolygon(c, band, clip); break;
    }
}

void Compositor::DoFill(uint32_t rgb, PixelRect clip) {
    // The top byte is forced to full alpha, so a fill replaces what was there and never blends.
    for (int y = clip.y0; y < clip.y1; ++y) std::fill(Row(y) + clip.x0, Row(y) + clip.x1, 0xFF000000u | rgb);
}

void Compositor::DoRect(const Command& cmd, PixelRect clip) {
    const Rgba8 c = cmd.color;
    int px0, px1, py0, py1;
    // The length is taken before the origin is added, so a rectangle keeps its size in pixels
    // wherever the origin puts it.
    PixelRange(cmd.x0 + float(cmd.originX), cmd.x1 - cmd.x0, px0, px1);
    PixelRange(cmd.y0 + float(cmd.originY), cmd.y1 - cmd.y0, py0, py1);
    // Clipped after the rounding to whole pixels, so a part drawn alone lines up with the whole.
    px0 = std::max(px0, clip.x0); px1 = std::min(px1, clip.x1);
    py0 = std::max(py0, clip.y0); py1 = std::min(py1, clip.y1);
    if (px1 <= px0 || py1 <= py0) return;
    if (c.a == 255) {
        uint32_t v = 0xFF000000u | uint32_t(c.r) << 16 | uint32_t(c.g) << 8 | c.b;
        for (int y = py0; y < py1; ++y) std::fill(Row(y) + px0, Row(y) + px1, v);
        return;
    }
    auto pre = [&c](int v) { return uint16_t((v * c.a + 127) / 255); };
    // Blue comes first because it sits in the lowest byte of a pixel.
    const uint16_t col[4] = {pre(c.b), pre(c.g), pre(c.r), c.a};
    // The same share as in BlendPixel: alpha 128 leaves the target 127 of 256.
    const uint16_t ia = uint16_t(256 - (c.a + (c.a >> 7)));
    for (int y = py0; y < py1; ++y) {
        FillSpan(Row(y) + px0, px1 - px0, col, ia);
    }
}

void Compositor::Span(uint32_t* dst, const uint32_t* src, int n, bool opaque, const uint16_t mod[4]) {
    // Both conditions are needed: a translucent pixel has to let the target through, and a mod
    // changes even an opaque one.
    if (opaque && IsIdentity(mod)) std::memcpy(dst, src, size_t(n) * sizeof(uint32_t));
    else Blend(dst, src, n, mod);
}

void Compositor::DoCopy(const Command& cmd, Band& band, PixelRect clip) {
    const PixelImage& image = cmd.image;
    // Cut to the picture, so no pixel outside it is read. The destination is not cut to match:
    // what is left of the source is spread over all of it.
    PixelRect src{std::max(cmd.src.x0, 0), std::max(cmd.src.y0, 0), std::min(cmd.src.x1, image.width),
                  std::min(cmd.src.y1, image.height)};
    // Reversed corners draw nothing; mirroring is asked for through the flip flags.
    if (src.Empty() || cmd.x1 <= cmd.x0 || cmd.y1 <= cmd.y0) return;
    int dx0, dx1, dy0, dy1;   // the whole destination, before clipping
    PixelRange(cmd.x0 + float(cmd.originX), cmd.x1 - cmd.x0, dx0, dx1);
    PixelRange(cmd.y0 + float(cmd.originY), cmd.y1 - cmd.y0, dy0, dy1);
    if (dx1 <= dx0 || dy1 <= dy0) return;
    int px0 = std::max(dx0, clip.x0), px1 = std::min(dx1, clip.x1);
    int py0 = std::max(dy0, clip.y0), py1 = std::min(dy1, clip.y1);
    if (px1 <= px0 || py1 <= py0) return;
    uint16_t m[4];
    ModOf(cmd.color, m);
    const int sw = src.x1 - src.x0, sh = src.y1 - src.y0;
    // Scaled by the whole destination and not the clipped part, so a band or a damaged rectangle
    // picks the same picture pixels as a full draw.
    const float kx = float(sw) / float(dx1 - dx0), ky = float(sh) / float(dy1 - dy0);
    // Picture column of a target column: the one under the target pixel's centre.
    auto columnOf = [&](int x) {
        // For 4 picture columns over 8 target ones, kx is 0.5 and the target column at offset 3
        // reads 3.5 * 0.5 = 1.75, so column 1, or column 2 when mirrored.
        int c = std::clamp(int(std::floor((float(x - dx0) + 0.5f) * kx)), 0, sw - 1);
        return cmd.flipX ? src.x1 - 1 - c : src.x0 + c;
    };
    const int n = px1 - px0;
    const int first = columnOf(px0);
    // 1:1 and not mirrored: each row is one run of the picture's own pixels.
    const bool contiguous = !cmd.flipX && sw == dx1 - dx0;
    // Worked out once and used for every row of the band, since a column's source does not depend
    // on the row.
    if (!contiguous)
        for (int i = 0; i < n; ++i) band.columns[size_t(i)] = columnOf(px0 + i);
    for (int y = py0; y < py1; ++y) {
        // Rows are looked up one by one even when the columns run 1:1, so a copy may be stretched
        // or mirrored in height and still use whole runs.
        int r = std::clamp(int(std::floor((float(y - dy0) + 0.5f) * ky)), 0, sh - 1);
        r = cmd.flipY ? src.y1 - 1 - r : src.y0 + r;
        const uint32_t* srcRow = image.pixels + static_cast<long>(r) * image.pitch;
        if (contiguous) {
            Span(Row(y) + px0, srcRow + first, n, image.opaque, m);
        } else {
            for (int i = 0; i < n; ++i) band.row[size_t(i)] = srcRow[band.columns[size_t(i)]];
            Span(Row(y) + px0, band.row.data(), n, image.opaque, m);
        }
    }
}

// Fills one span per row, from the leftmost edge crossing to the rightmost, so the polygon must be
// convex; a notch would be filled in.
void Compositor::DoPolygon(const Command& cmd, Band& band, PixelRect clip) {
    const int count = cmd.count;
    const PixelImage* image = cmd.hasImage ? &cmd.image : nullptr;
    const Rgba8 mod = cmd.color;
    PolygonPoint p[8];
    float minY = 1e30f, maxY = -1e30f;
    for (int i = 0; i < count; ++i) {
        p[i] = cmd.points[i];
        p[i].x += float(cmd.originX);
        p[i].y += float(cmd.originY);
        minY = std::min(minY, p[i].y);
        maxY = std::max(maxY, p[i].y);
    }
    // A row belongs to the polygon when its centre is at or after the top and before the bottom.
    // From 2.3 to 5.5 that is rows 2 to 4; row 5, centred on 5.5, goes to a polygon that starts
    // there.
    int py0 = std::max(FirstCentre(minY), clip.y0), py1 = std::min(FirstCentre(maxY), clip.y1);
    if (py1 <= py0) return;

    // The picture point at a target point, affine from the first three corners.
    float au = 0, bu = 0, cu = 0, av = 0, bv = 0, cv = 0;
    if (image) {
        float dx1 = p[1].x - p[0].x, dy1 = p[1].y - p[0].y, dx2 = p[2].x - p[0].x, dy2 = p[2].y - p[0].y;
        float det = dx1 * dy2 - dx2 * dy1;
        // The first three corners are almost on one line, so no mapping can be solved from them
        // and the division below would blow up.
        if (std::fabs(det) < 1e-6f) return;
        float du1 = (p[1].u - p[0].u) * float(image->width), du2 = (p[2].u - p[0].u) * float(image->width);
        float dv1 = (p[1].v - p[0].v) * float(image->height), dv2 = (p[2].v - p[0].v) * float(image->height);
        // Solves the two corner differences for the change per target pixel: `au` along a row,
        // `bu` down a column. A picture 64 wide spread level over 128 pixels gives an `au` of 0.5.
        // Corners after the third are not looked at, so their u and v must fit the same mapping.
        au = (du1 * dy2 - du2 * dy1) / det;
        bu = (du2 * dx1 - du1 * dx2) / det;
        // Chosen so that the first corner lands exactly on its own picture point.
        cu = p[0].u * float(image->width) - au * p[0].x - bu * p[0].y;
        av = (dv1 * dy2 - dv2 * dy1) / det;
        bv = (dv2 * dx1 - dv1 * dx2) / det;
        cv = p[0].v * float(image->height) - av * p[0].x - bv * p[0].y;
    }
    uint16_t m[4];
    ModOf(mod, m);
    uint16_t col[4] = {0, 0, 0, 0};
    uint16_t ia = 0;
    if (!image) {
        auto pre = [&mod](int v) { return uint16_t((v * mod.a + 127) / 255); };
        col[0] = pre(mod.b); col[1] = pre(mod.g); col[2] = pre(mod.r); col[3] = mod.a;
        ia = uint16_t(256 - (mod.a + (mod.a >> 7)));
    }
    for (int y = py0; y < py1; ++y) {
        const float yc = float(y) + 0.5f;
        float xl = 1e30f, xr = -1e30f;
        for (int i = 0; i < count; ++i) {
            // Each edge is walked from its upper end, so a polygon sharing it finds the same x.
            const PolygonPoint* a = &p[i];
            const PolygonPoint* b = &p[(i + 1) % count];
            if (a->y > b->y || (a->y == b->y && a->x > b->x)) std::swap(a, b);
            // The lower end is left out, so a corner between two edges going down counts once.
            // Level edges are skipped, which also avoids dividing by zero below.
            if (a->y == b->y || yc < a->y || yc >= b->y) continue;
            float x = a->x + (yc - a->y) * (b->x - a->x) / (b->y - a->y);
            xl = std::min(xl, x);
            xr = std::max(xr, x);
        }
        // A row that crosses no edge keeps the starting values, where the right end is below the
        // left.
        if (xr <= xl) continue;
        const int spanStart = FirstCentre(xl);
        int px0 = std::max(spanStart, clip.x0), px1 = std::min(FirstCentre(xr), clip.x1);
        if (px1 <= px0) continue;
        const int n = px1 - px0;
        uint32_t* dst = Row(y) + px0;
        if (!image) {
            // An opaque colour overwrites, so it needs no read of the target.
            if (mod.a == 255) std::fill(dst, dst + n, 0xFF000000u | uint32_t(mod.r) << 16 | uint32_t(mod.g) << 8 | mod.b);
            else FillSpan(dst, n, col, ia);
            continue;
        }
        // Picture coordinates in 16.16 fixed point along the span, stepped from the span's own
        // first pixel however much of it the clip cuts away, so that a part drawn alone (a band,
        // a damaged rectangle) has the very pixels of the whole.
        const float xc = float(spanStart) + 0.5f;
        const int32_t du = Fixed(au), dv = Fixed(av);
        // If the span starts at column 10 and the clip at 14, four steps are skipped and u starts
        // 4 * du further on. The product is taken in 64 bits so that a long skip does not
        // overflow.
        const int64_t skipped = px0 - spanStart;
        int32_t u = int32_t(int64_t(Fixed(au * xc + bu * yc + cu)) + skipped * du);
        int32_t v = int32_t(int64_t(Fixed(av * xc + bv * yc + cv)) + skipped * dv);
        // The picture's pixels go to the band's own scratch row first and are blended from there,
        // so threads do not share a buffer.
        GatherSpan(band.row.data(), n, u, v, du, dv, *image);
        Span(dst, band.row.data(), n, image->opaque, m);
    }
}

}  // namespace engine
