/*
 * Converts eight samples per pass with SSE2 on little-endian targets, then finishes the rest, or
 * everything elsewhere, one by one with the same clamp, scale and rounding.
 */
#include "audio/PCM16.h"

#include <QtEndian>

#include <algorithm>
#include <cmath>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

void FloatsToPCM16(const float* iSamples, std::int16_t* oOut, std::size_t iCount) noexcept
{
    std::size_t i = 0;
#if defined(__SSE2__) && Q_BYTE_ORDER == Q_LITTLE_ENDIAN
    const __m128 low = _mm_set1_ps(-1.0f);
    const __m128 high = _mm_set1_ps(1.0f);
    const __m128 scale = _mm_set1_ps(32767.0f);
    // Stops while fewer than eight samples remain, so nothing past iCount is read or written; the
    // unaligned load and store accept any buffer address.
    for (; i + 8 <= iCount; i += 8) {
        const __m128 a
            = _mm_mul_ps(_mm_min_ps(_mm_max_ps(_mm_loadu_ps(iSamples + i), low), high), scale);
        const __m128 b
            = _mm_mul_ps(_mm_min_ps(_mm_max_ps(_mm_loadu_ps(iSamples + i + 4), low), high), scale);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(oOut + i),
            _mm_packs_epi32(_mm_cvtps_epi32(a), _mm_cvtps_epi32(b)));
    }
#endif
    for (; i < iCount; ++i) {
        // Scaling by 32767 maps ±1 to ±32767; 0.5 becomes 16383.5, which rounds to 16384.
        const float v = std::clamp(iSamples[i], -1.0f, 1.0f) * 32767.0f;
        oOut[i] = qToLittleEndian(static_cast<std::int16_t>(std::lrint(v)));
    }
}
