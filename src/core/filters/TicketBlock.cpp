#include "core/filters/TicketBlock.h"

#include "core/tickets/LtcFunc.h"
#include "core/tickets/LtcResult.h"
#include "core/tickets/SetAttributeRow.h"
#include "core/tickets/StoreFile.h"
#include "core/tickets/TicketCheck.h"

#include <cstring>
#include <immintrin.h>

namespace jdx {
namespace {

// A number is two digits and, but for the last, a blank. A digit byte has high nibble 3 and
// a low nibble that adding 6 does not carry out of; the masks below pick the bytes checked
// (little-endian: byte k is bits 8k..8k+7).
struct TPieceLayout {
    uint64_t Checked;  // digits' high nibbles and whole blanks
    uint64_t Expected; // what those bits must be
    uint64_t Sixes;    // 6 on every digit byte
};
constexpr TPieceLayout LastNumber = {0xF0F0, 0x3030, 0x0606};
constexpr TPieceLayout OneNumber = {0xFFF0F0, 0x203030, 0x0606};
constexpr TPieceLayout TwoNumbers = {0xFFF0F0FFF0F0, 0x203030203030, 0x0606000606};

uint64_t PieceError(uint64_t piece, const TPieceLayout& layout) {
    const uint64_t highNibbles = layout.Sixes / 6 * 0xF0;
    return ((piece & layout.Checked) ^ layout.Expected) |
           (((piece + layout.Sixes) & highNibbles) ^ (layout.Expected & highNibbles));
}

// Tens times ten plus units, for every number of the piece at once: the sum lands on the
// units' byte (bytes 1 and 4); no byte of the product carries.
uint64_t Numbers(uint64_t piece) {
    return (piece & 0x0F0F000F0F) * 0x0A01;
}

// count numbers of the text into out; false when the text is not in that form. Every load
// stays inside the text: eight bytes while three numbers are left, four while two are, two
// for the last.
bool ParseNumbers(const char* text, size_t count, uint8_t* out) {
    uint64_t bad = 0;
    size_t i = 0;
    for (uint64_t piece = 0; i + 3 <= count; i += 2, text += 6) {
        std::memcpy(&piece, text, 8);
        bad |= PieceError(piece, TwoNumbers);
        const uint64_t both = Numbers(piece);
        out[i] = static_cast<uint8_t>(both >> 8);
        out[i + 1] = static_cast<uint8_t>(both >> 32);
    }
    for (uint32_t piece = 0; i + 1 < count; ++i, text += 3) {
        std::memcpy(&piece, text, 4);
        bad |= PieceError(piece, OneNumber);
        out[i] = static_cast<uint8_t>(Numbers(piece) >> 8);
    }
    uint16_t last = 0;
    std::memcpy(&last, text, 2);
    bad |= PieceError(last, LastNumber);
    out[count - 1] = static_cast<uint8_t>(Numbers(last) >> 8);
    return bad == 0;
}

// Seven numbers, the usual ticket "01 02 03 04 05 06 07": two overlapping 16-byte loads,
// the fourteen digits and six blanks gathered by shuffles, checked and converted in vector
// registers (SSE4.1, part of the release build's x86-64-v2). Accepts exactly the texts
// ParseNumbers accepts; set is what TSetAttribute::AscendingSet answers for the numbers, and
// out[7] is 0. Always inline: the block parser takes it for nearly every record.
[[gnu::always_inline]] inline bool ParseSevenNumbers(const char* text, uint8_t* out,
                                                     uint64_t& set) {
#ifdef __SSE4_1__
    constexpr char X = -128; // a shuffle lane that reads 0
    const __m128i front = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text));
    const __m128i back = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + 4));
    // Digits of numbers 1-5 from the front, 6-7 from the back (text offset 4); the two
    // unused lanes read '0'.
    const __m128i digits =
        _mm_or_si128(_mm_or_si128(_mm_shuffle_epi8(front, _mm_setr_epi8(0, 1, 3, 4, 6, 7, 9, 10, 12,
                                                                        13, X, X, X, X, X, X)),
                                  _mm_shuffle_epi8(back, _mm_setr_epi8(X, X, X, X, X, X, X, X, X, X,
                                                                       11, 12, 14, 15, X, X))),
                     _mm_setr_epi8(0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, '0', '0'));
    // The six blanks; the unused lanes read ' '.
    const __m128i blanks = _mm_or_si128(
        _mm_or_si128(
            _mm_shuffle_epi8(front,
                             _mm_setr_epi8(2, 5, 8, 11, 14, X, X, X, X, X, X, X, X, X, X, X)),
            _mm_shuffle_epi8(back, _mm_setr_epi8(X, X, X, X, X, 13, X, X, X, X, X, X, X, X, X, X))),
        _mm_setr_epi8(0, 0, 0, 0, 0, 0, ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' '));
    const __m128i values = _mm_sub_epi8(digits, _mm_set1_epi8('0'));
    const __m128i wellFormed =
        _mm_and_si128(_mm_cmpeq_epi8(_mm_min_epu8(values, _mm_set1_epi8(9)), values),
                      _mm_cmpeq_epi8(blanks, _mm_set1_epi8(' ')));
    if (_mm_movemask_epi8(wellFormed) != 0xFFFF)
        return false;
    // Tens times ten plus units in 16-bit lanes, then packed to bytes: numbers 1-7 and a 0.
    const __m128i tensAndUnits = _mm_maddubs_epi16(values, _mm_set1_epi16(0x010A));
    const __m128i numbers = _mm_packus_epi16(tensAndUnits, tensAndUnits);
    _mm_storel_epi64(reinterpret_cast<__m128i*>(out), numbers);
    // Each number above the one before it (0 before the first) and below 64. The numbers
    // are below 100, so the signed byte comparisons hold.
    const __m128i inSet = _mm_andnot_si128(_mm_cmpgt_epi8(numbers, _mm_set1_epi8(63)),
                                           _mm_cmpgt_epi8(numbers, _mm_slli_si128(numbers, 1)));
    if ((_mm_movemask_epi8(inSet) & 0x7F) != 0x7F) {
        set = 0;
        return true;
    }
    set = TSetAttribute::BitOf[_mm_extract_epi8(numbers, 0)] |
          TSetAttribute::BitOf[_mm_extract_epi8(numbers, 1)] |
          TSetAttribute::BitOf[_mm_extract_epi8(numbers, 2)] |
          TSetAttribute::BitOf[_mm_extract_epi8(numbers, 3)] |
          TSetAttribute::BitOf[_mm_extract_epi8(numbers, 4)] |
          TSetAttribute::BitOf[_mm_extract_epi8(numbers, 5)] |
          TSetAttribute::BitOf[_mm_extract_epi8(numbers, 6)];
    return true;
#else
    if (!ParseNumbers(text, 7, out))
        return false;
    out[7] = 0;
    TByteArrayChip numbers;
    numbers.resize(7);
    std::memcpy(numbers.begin(), out, 7);
    set = TSetAttribute::AscendingSet(numbers);
    return true;
#endif
}

// The length of a record of seven numbers.
constexpr size_t SevenNumbers = 7 * 3 - 1;

// The store's records are single tickets as the generator writes them ("01 02 ... 07"):
// those are read straight into the array, two numbers with their blanks at a time; anything
// else goes through the ticket parser. Answers whether the ticket was of that plain form.
bool ParseTicket(std::string_view ticket, TByteArrayChip& numbers, uint64_t& set) {
    const size_t count = (ticket.size() + 1) / 3;
    if (ticket.size() == SevenNumbers) {
        numbers.resize(7);
        if (ParseSevenNumbers(ticket.data(), numbers.begin(), set))
            return true;
    } else if (ticket.size() % 3 == 2 && count <= static_cast<size_t>(TByteArrayChip::Capacity)) {
        numbers.resize(static_cast<int>(count));
        if (ParseNumbers(ticket.data(), count, numbers.begin())) {
            set = TSetAttribute::AscendingSet(numbers);
            return true;
        }
    }
    numbers = TLtcResult::TextToNumbers(ticket);
    set = TSetAttribute::AscendingSet(numbers);
    return false;
}

} // namespace

bool TTicketBlock::Parse(const char* records, int count, size_t length) {
    FRecords = records;
    FLength = length;
    FCount = count;
    FWhole = true;
    // The sets of the plain records that ascend, gathered: one test against the game for
    // all of them at the end. The few others are tested one by one.
    uint64_t sets = 0;
    bool outside = false;
    const auto plain = [&](size_t i) {
        sets |= FSets[i];
        outside |= FSets[i] == 0 && FGame && !FGame->InZoneA(FNumbers[i]);
    };
    for (size_t i = 0; i < static_cast<size_t>(count); ++i) {
        const char* record = records + i * length;
        // A record of seven numbers that parses starts and ends with a digit: it has nothing
        // to trim.
        if (length == SevenNumbers) {
            FNumbers[i].resize(7);
            if (ParseSevenNumbers(record, FNumbers[i].begin(), FSets[i])) {
                // The parser stored a 0 after the seven numbers.
                std::memcpy(&FWords[i], FNumbers[i].data(), sizeof FWords[i]);
                plain(i);
                continue;
            }
        }
        std::string_view ticket(record, length);
        if (static_cast<unsigned char>(ticket.front()) <= ' ' ||
            static_cast<unsigned char>(ticket.back()) <= ' ') {
            ticket = TrimRecord(ticket);
            FWhole = false;
        }
        if (ParseTicket(ticket, FNumbers[i], FSets[i]))
            plain(i);
        else
            outside |= FGame && !FGame->NumbersInGame(ticket);
        FWords[i] = TSetAttributeRow::PaddedWord(FNumbers[i]);
    }
    return !FGame || (!outside && (sets & ~FGame->ZoneA()) == 0);
}

std::string_view TTicketBlock::Text(int i) const {
    const std::string_view record(FRecords + static_cast<size_t>(i) * FLength, FLength);
    return FWhole ? record : TrimRecord(record);
}

} // namespace jdx
