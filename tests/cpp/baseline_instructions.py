"""Checks that the library's objects use instructions beyond the x86-64 baseline only in functions
compiled for a processor level (their names hold cpu::Avx2 or cpu::Avx512), so that the default
build runs on any x86-64 processor.

    python baseline_instructions.py OBJDUMP LIBRARY_OR_OBJECT...
"""

import re
import subprocess
import sys

# Mnemonics beyond SSE2 that GCC emits for integer and vector code: SSE3 to SSE4.2, POPCNT, LZCNT,
# BMI1/2 and MOVBE. Every VEX or EVEX encoded instruction starts with "v"; AVX-512 also names mask
# registers. tzcnt is left out: on the baseline GCC writes BSF as "rep bsf", which objdump shows as
# tzcnt and older processors run as BSF.
BEYOND_BASELINE = {
    "lddqu", "movddup", "movshdup", "movsldup", "addsubpd", "addsubps", "haddpd", "haddps",
    "hsubpd", "hsubps", "pshufb", "palignr", "pabsb", "pabsw", "pabsd", "phaddw", "phaddd",
    "phaddsw", "phsubw", "phsubd", "phsubsw", "pmaddubsw", "pmulhrsw", "psignb", "psignw", "psignd",
    "ptest", "pblendw", "pblendvb", "blendpd", "blendps", "blendvpd", "blendvps", "pminsb", "pmaxsb",
    "pminuw", "pmaxuw", "pminud", "pmaxud", "pminsd", "pmaxsd", "pmulld", "pmuldq", "pcmpeqq",
    "pcmpgtq", "packusdw", "pextrb", "pextrd", "pextrq", "pinsrb", "pinsrd", "pinsrq", "pmovzxbw",
    "pmovzxbd", "pmovzxbq", "pmovzxwd", "pmovzxwq", "pmovzxdq", "pmovsxbw", "pmovsxbd", "pmovsxbq",
    "pmovsxwd", "pmovsxwq", "pmovsxdq", "roundss", "roundsd", "roundps", "roundpd", "dpps", "dppd",
    "insertps", "extractps", "mpsadbw", "phminposuw", "movntdqa", "crc32", "pcmpestri",
    "pcmpestrm", "pcmpistri", "pcmpistrm", "popcnt", "lzcnt", "andn", "bextr", "blsi", "blsmsk",
    "blsr", "bzhi", "mulx", "pdep", "pext", "rorx", "sarx", "shlx", "shrx", "movbe",
}
LEVEL_NAME = re.compile(r"cpu::Avx(2|512)\b")
FUNCTION = re.compile(r"^[0-9a-f]+ <(.*)>:$")
PREFIXES = r"(?:(?:rex\.\w+|data16|cs|ds|lock|rep[nz]*|notrack|bnd)\s+)*"
INSTRUCTION = re.compile(r"^\s+[0-9a-f]+:\s+" + PREFIXES + r"([a-z][a-z0-9.]*)(.*)$")


def beyond_baseline(mnemonic, operands):
    return (mnemonic in BEYOND_BASELINE or mnemonic.startswith("v") or mnemonic.startswith("k")
            or "%ymm" in operands or "%zmm" in operands)


def offending_functions(objdump, path):
    listing = subprocess.run([objdump, "-d", "-C", "--no-show-raw-insn", path], check=True,
                             capture_output=True, text=True).stdout
    found = {}
    function = None
    for line in listing.splitlines():
        if match := FUNCTION.match(line):
            function = match[1]
        elif function and not LEVEL_NAME.search(function) and (match := INSTRUCTION.match(line)):
            if beyond_baseline(match[1], match[2]):
                found.setdefault(function, match[1] + match[2].rstrip())
    return found


def main(objdump, paths):
    failures = 0
    for path in paths:
        for function, instruction in offending_functions(objdump, path).items():
            failures += 1
            print(f"{path}: {function} uses {instruction.strip()}")
    print(f"{len(paths)} files read, {failures} functions beyond the x86-64 baseline outside a level")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1], sys.argv[2:]))
