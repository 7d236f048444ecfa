#pragma once
// Detached signatures in the format of the minisign tool (Ed25519):
//
//   public key line  base64("Ed" | key id (8) | public key (32))
//   signature file   untrusted comment: <text>
//                    base64(algorithm "Ed" or "ED" | key id (8) | signature (64))
//                    trusted comment: <text>
//                    base64(signature (64) of the signature above followed by the text)
//
// "ED" signs the BLAKE2b-512 digest of the file, "Ed" the file itself. The trusted comment
// is covered by the second signature, so the program may rely on what it says.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace jdx {

struct TMinisignKey {
    std::array<uint8_t, 8> KeyId{};
    std::array<uint8_t, 32> PublicKey{};
};

struct TMinisignSecret {
    std::array<uint8_t, 8> KeyId{};
    std::array<uint8_t, 64> SecretKey{}; // libsodium's seed and public key
};

enum class TSignatureCheck {
    Ok,
    Malformed,         // not a signature file
    UnknownKey,        // signed by none of the trusted keys
    BadSignature,      // the bytes are not the ones that were signed
    BadTrustedComment, // the trusted comment was changed
};

class TMinisign {
public:
    // One public key line (the second line of a minisign .pub file); nullopt when malformed.
    static std::optional<TMinisignKey> ParsePublicKey(std::string_view line);
    // Key lines separated by ";" (blank entries ignored, malformed ones skipped).
    static std::vector<TMinisignKey> ParsePublicKeys(std::string_view lines);
    static std::string FormatPublicKey(const TMinisignKey& key);

    // Checks signature text against the bytes; on Ok, trustedComment holds the text after
    // "trusted comment: ".
    static TSignatureCheck Verify(std::string_view bytes, std::string_view signature,
                                  const std::vector<TMinisignKey>& keys,
                                  std::string& trustedComment);

    // A new key pair with a random key id.
    static TMinisignSecret GenerateKey(TMinisignKey& publicKey);
    // The signature file of bytes ("ED", prehashed) with that trusted comment.
    static std::string Sign(std::string_view bytes, const TMinisignSecret& secret,
                            std::string_view trustedComment);

    static std::string Base64(const uint8_t* data, size_t size);
    // nullopt for an empty text too.
    static std::optional<std::vector<uint8_t>> FromBase64(std::string_view text);
};

} // namespace jdx
