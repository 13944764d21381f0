// What the shader compiler beside this program makes of an effect, for the system tests.
//   shader_slots FILE                   compiles FILE as an fx_2_0 effect without preshaders
//   shader_slots FILE TARGET ENTRY...   compiles each function alone, where there are no preshaders
// Prints one line for each: "ENTRY SLOTS TEXTURE ARITHMETIC" as the compiler counts them, or "effect
// compiled". When something does not compile, prints the compiler's complaints instead and ends with 1.
#include <windows.h>

#include <d3dcompiler.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

namespace {

struct Blob {
    ~Blob() {
        if (blob) blob->Release();
    }

    std::string text() const {
        return blob ? std::string(static_cast<const char*>(blob->GetBufferPointer()), blob->GetBufferSize())
                    : "";
    }

    ID3DBlob* blob = nullptr;
};

bool compile(const std::string& source, const char* entry, const char* target, UINT flags, Blob& code) {
    Blob errors;
    if (SUCCEEDED(D3DCompile(source.data(), source.size(), "effect", nullptr, nullptr, entry, target, flags,
                             0, &code.blob, &errors.blob))) {
        return true;
    }
    std::printf("%s", errors.text().c_str());
    return false;
}

// The disassembly ends with the compiler's own count: "approximately 67 instruction slots used (16 texture,
// 51 arithmetic)".
bool print_slots(const char* entry, const Blob& code) {
    Blob listing;
    if (FAILED(D3DDisassemble(code.blob->GetBufferPointer(), code.blob->GetBufferSize(), 0, nullptr,
                              &listing.blob))) {
        return false;
    }
    const std::string text = listing.text();
    const std::size_t count = text.find("approximately ");
    int slots, texture, arithmetic;
    if (count == text.npos ||
        std::sscanf(text.c_str() + count,
                    "approximately %d instruction slots used (%d texture, %d arithmetic)", &slots, &texture,
                    &arithmetic) != 3) {
        std::printf("%s: no count of slots in\n%s", entry, text.c_str());
        return false;
    }
    std::printf("%s %d %d %d\n", entry, slots, texture, arithmetic);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2 || argc == 3) return 2;
    std::ifstream file(argv[1], std::ios::binary);
    const std::string source{std::istreambuf_iterator<char>(file), {}};
    if (!file) return 2;

    bool fine = true;
    if (argc == 2) {
        Blob code;
        fine = compile(source, nullptr, "fx_2_0", D3DCOMPILE_NO_PRESHADER, code);
        if (fine) std::printf("effect compiled\n");
    }
    for (int i = 3; i < argc; ++i) {
        Blob code;
        fine = compile(source, argv[i], argv[2], 0, code) && print_slots(argv[i], code) && fine;
    }
    return fine ? 0 : 1;
}
