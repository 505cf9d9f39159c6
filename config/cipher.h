#pragma once
#include <QString>

/// The stored password form: two upper-case hexadecimal digits per character,
/// each pair being (character XOR key character XOR 128) modulo 256.
namespace brevio {

/// The key compiled into this build (the CMake setting BREVIO_CIPHER_KEY).
QString cipherKey();

/// Enciphers (encode true) or deciphers (encode false) with the key, which cycles from its first character.
QString CryptText(const QString &text, const QString &key, bool encode);

/// The first count characters of text, each as two upper-case hexadecimal digits of its low eight bits.
QString TextToHex(const QString &text, int count);

/// Each pair of digits becomes one character; a trailing odd digit is ignored and
/// characters outside 0-9/A-F are taken at face value (lower-case 'a' counts 42).
QString HexToText(const QString &hex);

} // namespace brevio
