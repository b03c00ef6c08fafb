"""SipHash written from the published algorithm, as the reference for the module's hashes.

The interpreter's own hash() of bytes is no reference: its algorithm and keys differ between
versions and builds (3.10 hashes with SipHash-2-4, later versions with SipHash-1-3).
"""

MASK = 0xFFFFFFFFFFFFFFFF


def rotl(x, b):
    return ((x << b) | (x >> (64 - b))) & MASK


def siphash(message, key=bytes(16), compression_rounds=2, finalization_rounds=4):
    """The 64-bit SipHash-c-d of message under a 16-byte key, as an unsigned integer."""
    k0, k1 = int.from_bytes(key[:8], "little"), int.from_bytes(key[8:], "little")
    v = [k0 ^ 0x736F6D6570736575, k1 ^ 0x646F72616E646F6D, k0 ^ 0x6C7967656E657261, k1 ^ 0x7465646279746573]

    def sipround():
        v[0] = (v[0] + v[1]) & MASK
        v[1] = rotl(v[1], 13) ^ v[0]
        v[0] = rotl(v[0], 32)
        v[2] = (v[2] + v[3]) & MASK
        v[3] = rotl(v[3], 16) ^ v[2]
        v[0] = (v[0] + v[3]) & MASK
        v[3] = rotl(v[3], 21) ^ v[0]
        v[2] = (v[2] + v[1]) & MASK
        v[1] = rotl(v[1], 17) ^ v[2]
        v[2] = rotl(v[2], 32)

    whole = len(message) // 8 * 8
    words = [int.from_bytes(message[i : i + 8], "little") for i in range(0, whole, 8)]
    words.append(int.from_bytes(message[whole:], "little") | (len(message) & 0xFF) << 56)
    for m in words:
        v[3] ^= m
        for _ in range(compression_rounds):
            sipround()
        v[0] ^= m
    v[2] ^= 0xFF
    for _ in range(finalization_rounds):
        sipround()
    return v[0] ^ v[1] ^ v[2] ^ v[3]


def siphash13_zero_keys(message):
    """SipHash-1-3 with both keys 0, as a Python hash value: signed, and -2 in place of -1."""
    h = siphash(message, compression_rounds=1, finalization_rounds=3)
    h = h - (1 << 64) if h >= 1 << 63 else h
    return -2 if h == -1 else h
