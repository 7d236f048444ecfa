#include "core/net/Minisign.h"

#include <sodium.h>

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace jdx {
namespace {

constexpr std::string_view TrustedPrefix = "trusted comment: ";
constexpr std::string_view UntrustedPrefix = "untrusted comment: ";

// sodium_init answers 1 when the library is already initialised, so only a negative result is a
// failure and every entry point may call this again.
void InitSodium() {
    if (sodium_init() < 0)
        throw std::runtime_error("libsodium could not be initialised");
}

std::string_view TrimLine(std::string_view line) {
    constexpr std::string_view blanks = " \t\r\n";
    while (!line.empty() && blanks.find(line.back()) != std::string_view::npos)
        line.remove_suffix(1);
    while (!line.empty() && blanks.find(line.front()) != std::string_view::npos)
        line.remove_prefix(1);
    return line;
}

// The views point into text, which must outlive them. Trailing blank lines are dropped, so
// "a\nb\n" gives two lines, while a blank line in the middle stays and counts.
std::vector<std::string_view> Lines(std::string_view text) {
    std::vector<std::string_view> lines;
    size_t start = 0;
    while (start <= text.size()) {
        const size_t end = text.find('\n', start);
        lines.push_back(
            TrimLine(text.substr(start, end == std::string_view::npos ? end : end - start)));
        if (end == std::string_view::npos)
            break;
        start = end + 1;
    }
    while (!lines.empty() && lines.back().empty())
        lines.pop_back();
    return lines;
}

// Unkeyed, hence the null key of length 0; the digest size passed in selects the 512-bit result.
// Callers run InitSodium first.
std::array<uint8_t, 64> Blake2b512(std::string_view bytes) {
    std::array<uint8_t, 64> digest{};
    crypto_generichash(digest.data(), digest.size(),
                       reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), nullptr,
                       0);
    return digest;
}

} // namespace

std::string TMinisign::Base64(const uint8_t* data, size_t size) {
    InitSodium();
    // The length macro counts the closing NUL: 42 bytes encode to 56 characters and get room for
    // 57, and the resize below cuts the string back to 56.
    std::string out(sodium_base64_ENCODED_LEN(size, sodium_base64_VARIANT_ORIGINAL), '\0');
    sodium_bin2base64(out.data(), out.size(), data, size, sodium_base64_VARIANT_ORIGINAL);
    out.resize(std::strlen(out.c_str()));
    return out;
}

std::optional<std::vector<uint8_t>> TMinisign::FromBase64(std::string_view text) {
    InitSodium();
    if (text.empty())
        return std::nullopt; // nothing a key or signature is made of; libsodium wants a buffer
    std::vector<uint8_t> out(text.size());
    size_t length = 0;
    const char* end = nullptr;
    if (sodium_base642bin(out.data(), out.size(), text.data(), text.size(), nullptr, &length, &end,
                          sodium_base64_VARIANT_ORIGINAL) != 0 ||
        end != text.data() + text.size())
        return std::nullopt;
    out.resize(length);
    return out;
}

std::optional<TMinisignKey> TMinisign::ParsePublicKey(std::string_view line) {
    const auto bytes = FromBase64(TrimLine(line));
    // 42 is 2 letters, 8 bytes of id and 32 of key, hence the offsets 2 and 10 below.
    if (!bytes || bytes->size() != 42 || (*bytes)[0] != 'E' || (*bytes)[1] != 'd')
        return std::nullopt;
    TMinisignKey key;
    std::copy_n(bytes->begin() + 2, 8, key.KeyId.begin());
    std::copy_n(bytes->begin() + 10, 32, key.PublicKey.begin());
    return key;
}

std::vector<TMinisignKey> TMinisign::ParsePublicKeys(std::string_view lines) {
    std::vector<TMinisignKey> keys;
    size_t start = 0;
    for (;;) {
        // An empty entry decodes to no bytes and fails the size test, so "A;;B" tries three
        // entries and the middle one adds nothing.
        const size_t end = lines.find(';', start);
        if (auto key = ParsePublicKey(
                lines.substr(start, end == std::string_view::npos ? end : end - start)))
            keys.push_back(*key);
        if (end == std::string_view::npos)
            return keys;
        start = end + 1;
    }
}

std::string TMinisign::FormatPublicKey(const TMinisignKey& key) {
    std::vector<uint8_t> bytes = {'E', 'd'};
    bytes.insert(bytes.end(), key.KeyId.begin(), key.KeyId.end());
    bytes.insert(bytes.end(), key.PublicKey.begin(), key.PublicKey.end());
    return Base64(bytes.data(), bytes.size());
}

// trustedComment is written only when both signatures hold; on every other answer it keeps what
// the caller had in it.
TSignatureCheck TMinisign::Verify(std::string_view bytes, std::string_view signature,
                                  const std::vector<TMinisignKey>& keys,
                                  std::string& trustedComment) {
    InitSodium();
    const std::vector<std::string_view> lines = Lines(signature);
    if (lines.size() != 4 || !lines[0].starts_with(UntrustedPrefix) ||
        !lines[2].starts_with(TrustedPrefix))
        return TSignatureCheck::Malformed;
    const auto sig = FromBase64(lines[1]);
    const auto global = FromBase64(lines[3]);
    // 74 is 2 letters, 8 bytes of id and the 64-byte signature, which therefore starts at offset
    // 10.
    if (!sig || sig->size() != 74 || !global || global->size() != 64 || (*sig)[0] != 'E' ||
        ((*sig)[1] != 'd' && (*sig)[1] != 'D'))
        return TSignatureCheck::Malformed;
    const bool prehashed = (*sig)[1] == 'D';
    // The id only selects a key and proves nothing by itself; of two keys with the same id, just
    // the first is tried.
    const auto key = std::find_if(keys.begin(), keys.end(), [&](const TMinisignKey& k) {
        return std::equal(k.KeyId.begin(), k.KeyId.end(), sig->begin() + 2);
    });
    if (key == keys.end())
        return TSignatureCheck::UnknownKey;
    const uint8_t* signatureBytes = sig->data() + 10;
    const std::array<uint8_t, 64> digest =
        prehashed ? Blake2b512(bytes) : std::array<uint8_t, 64>{};
    const bool fileOk =
        prehashed
            ? crypto_sign_verify_detached(signatureBytes, digest.data(), digest.size(),
                                          key->PublicKey.data()) == 0
            : crypto_sign_verify_detached(signatureBytes,
                                          reinterpret_cast<const unsigned char*>(bytes.data()),
                                          bytes.size(), key->PublicKey.data()) == 0;
    if (!fileOk)
        return TSignatureCheck::BadSignature;
    const std::string_view comment = lines[2].substr(TrustedPrefix.size());
    // The raw signature bytes come first and the comment follows without its prefix, in the order
    // Sign uses. This ties the comment to this one signature; the untrusted comment is covered by
    // neither.
    std::vector<uint8_t> covered(signatureBytes, signatureBytes + 64);
    covered.insert(covered.end(), comment.begin(), comment.end());
    if (crypto_sign_verify_detached(global->data(), covered.data(), covered.size(),
                                    key->PublicKey.data()) != 0)
        return TSignatureCheck::BadTrustedComment;
    trustedComment = std::string(comment);
    return TSignatureCheck::Ok;
}

TMinisignSecret TMinisign::GenerateKey(TMinisignKey& publicKey) {
    InitSodium();
    TMinisignSecret secret;
    crypto_sign_keypair(publicKey.PublicKey.data(), secret.SecretKey.data());
    // The id is random, not derived from the key, so both halves must carry the same copy for
    // Verify to find the public key.
    randombytes_buf(secret.KeyId.data(), secret.KeyId.size());
    publicKey.KeyId = secret.KeyId;
    return secret;
}

std::string TMinisign::Sign(std::string_view bytes, const TMinisignSecret& secret,
                            std::string_view trustedComment) {
    InitSodium();
    const std::array<uint8_t, 64> digest = Blake2b512(bytes);
    std::vector<uint8_t> sig = {'E', 'D'};
    sig.insert(sig.end(), secret.KeyId.begin(), secret.KeyId.end());
    std::array<uint8_t, 64> signature{};
    crypto_sign_detached(signature.data(), nullptr, digest.data(), digest.size(),
                         secret.SecretKey.data());
    sig.insert(sig.end(), signature.begin(), signature.end());
    std::vector<uint8_t> covered(signature.begin(), signature.end());
    covered.insert(covered.end(), trustedComment.begin(), trustedComment.end());
    std::array<uint8_t, 64> global{};
    crypto_sign_detached(global.data(), nullptr, covered.data(), covered.size(),
                         secret.SecretKey.data());
    // The newline after the fourth line adds no fifth one in Verify, because Lines drops the empty
    // rest.
    return std::string(UntrustedPrefix) + "signature from jdx-dataserver\n" +
           Base64(sig.data(), sig.size()) + "\n" + std::string(TrustedPrefix) +
           std::string(trustedComment) + "\n" + Base64(global.data(), global.size()) + "\n";
}

} // namespace jdx
