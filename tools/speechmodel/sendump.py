#!/usr/bin/env python3
"""The stock model's mixture weights in the form SphinxTrain reads.

Debian's US English model ships its mixture weights only as PocketSphinx's `sendump`:
8-bit quantised negative logs, a byte q standing for p = 1.0001 ** -(q << 10). SphinxTrain's
bw and map_adapt start from an s3 `mixture_weights` file of float32 probabilities instead,
so the adaptation begins by expanding the one into the other. mk_s2sendump quantises the
adapted weights back; done on this file unchanged it gives back the stock sendump (below its
floor the two may differ, where the weight is nothing anyway).

    sendump.py SENDUMP MIXTURE_WEIGHTS
"""
import array
import math
import struct
import sys


class SendumpError(ValueError):
    pass


class _Reader:
    def __init__(self, path, data):
        self.path, self.data, self.pos = path, data, 0

    def take(self, n, what):
        if n < 0 or self.pos + n > len(self.data):
            raise SendumpError(f"{self.path}: ends at byte {len(self.data)} inside {what} "
                               f"(byte {self.pos}, {n} more wanted)")
        chunk = self.data[self.pos:self.pos + n]
        self.pos += n
        return chunk

    def int32(self, what):
        return struct.unpack('<i', self.take(4, what))[0]

    def text(self, what):
        n = self.int32(what + "'s length")
        if n < 0 or n > 4096:
            raise SendumpError(f"{self.path}: byte {self.pos - 4}: {what} claims {n} bytes; "
                               "not a little-endian sendump")
        return self.take(n, what).rstrip(b'\0').decode('latin-1')


def read(path):
    """(features, codewords, senones, weights): weights[f][c] is the bytes of codeword c of
    feature stream f over every senone, as the file stores them."""
    with open(path, 'rb') as f:
        r = _Reader(path, f.read())
    r.text('the title')
    r.text('the header')
    fields = {}
    while True:
        line = r.text('a header line')
        if not line:
            break
        key, _, value = line.partition(' ')
        fields[key] = value
    if fields.get('cluster_count', '0') != '0':
        raise SendumpError(f"{path}: clustered mixture weights (cluster_count "
                           f"{fields['cluster_count']}) cannot be expanded")
    try:
        features = int(fields.get('feature_count', '1'))
    except ValueError:
        raise SendumpError(f"{path}: feature_count is not a number: {fields['feature_count']!r}")
    codewords = r.int32('the codeword count')
    senones = r.int32('the senone count')
    if features <= 0 or codewords <= 0 or senones <= 0:
        raise SendumpError(f"{path}: {features} features x {codewords} codewords x {senones} senones")
    weights = [[r.take(senones, f"feature {f} codeword {c}") for c in range(codewords)]
               for f in range(features)]
    if r.pos != len(r.data):
        raise SendumpError(f"{path}: {len(r.data) - r.pos} bytes after the weights (padded rows "
                           "are not understood)")
    return features, codewords, senones, weights


def to_mixture_weights(sendump, out):
    features, codewords, senones, weights = read(sendump)
    step = math.log(1.0001) * 1024
    probability = [math.exp(-q * step) for q in range(256)]
    mixw = array.array('f', bytes(4 * senones * features * codewords))
    # The file holds, for each stream and codeword, every senone in a row; SphinxTrain wants
    # each senone's stream as one row of codewords.
    stride = features * codewords
    for f in range(features):
        for c in range(codewords):
            mixw[f * codewords + c::stride] = array.array('f', (probability[q] for q in weights[f][c]))
    # Quantising rounded each weight on its own: a row no longer sums to one.
    for row in range(senones * features):
        at = row * codewords
        total = sum(mixw[at:at + codewords])
        mixw[at:at + codewords] = array.array('f', (p / total for p in mixw[at:at + codewords]))
    if sys.byteorder != 'little':
        mixw.byteswap()
    with open(out, 'wb') as o:
        o.write(b's3\nversion 1.0\nendhdr\n')
        o.write(struct.pack('<I', 0x11223344))
        o.write(struct.pack('<iiii', senones, features, codewords, senones * features * codewords))
        o.write(mixw.tobytes())
    return senones, features, codewords


def main(argv):
    if len(argv) != 3:
        print(__doc__.strip().splitlines()[-1].strip(), file=sys.stderr)
        return 2
    try:
        to_mixture_weights(argv[1], argv[2])
    except (OSError, SendumpError) as e:
        print(f"sendump: {e}", file=sys.stderr)
        return 1
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv))
