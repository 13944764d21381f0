// compile_shader TARGET FLAGS1 FLAGS2: compiles standard input. Writes the code to standard output and ends
// with 0, or writes the compiler's complaints and ends with 1.
#include <windows.h>

#include <d3dcompiler.h>

#include <cstdlib>
#include <string>

int main(int argc, char** argv) {
    if (argc != 4) return 2;

    std::string source;
    char chunk[4096];
    DWORD count;
    while (ReadFile(GetStdHandle(STD_INPUT_HANDLE), chunk, sizeof chunk, &count, nullptr) && count > 0) {
        source.append(chunk, count);
    }

    ID3DBlob* code = nullptr;
    ID3DBlob* errors = nullptr;
    const bool failed = FAILED(D3DCompile(source.data(), source.size(), "effect", nullptr, nullptr, nullptr,
                                          argv[1], std::atol(argv[2]), std::atol(argv[3]), &code, &errors));
    if (ID3DBlob* answer = failed ? errors : code) {
        WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), answer->GetBufferPointer(), answer->GetBufferSize(),
                  &count, nullptr);
    }
    return failed;
}
