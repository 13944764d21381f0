// A 32-bit D3DCompile that has the 64-bit compiler do the work; see README.md.
#include <windows.h>

#include <d3dcommon.h>

#include <string>
#include <utility>

namespace {

// Starts with one reference, which belongs to whoever receives the blob. The buffer pointer holds
// until the last Release.
class Blob final : public ID3DBlob {
public:
    explicit Blob(std::string bytes) : bytes(std::move(bytes)) {}

    HRESULT WINAPI QueryInterface(REFIID, void**) override { return E_NOINTERFACE; }
    ULONG WINAPI AddRef() override { return ++references; }
    ULONG WINAPI Release() override {
        // Kept in a local, since the member is gone after the delete.
        const ULONG left = --references;
        if (left == 0) delete this;
        return left;
    }
    void* WINAPI GetBufferPointer() override { return bytes.data(); }
    SIZE_T WINAPI GetBufferSize() override { return bytes.size(); }

private:
    std::string bytes;
    ULONG references = 1;
};

std::wstring helper_path() {
    std::wstring path(32768, L'\0');
    // The size returned leaves out the closing zero. The helper is looked for beside the running
    // program, not in the current folder.
    path.resize(GetModuleFileNameW(nullptr, path.data(), path.size()));
    return path.substr(0, path.rfind(L'\\')) + L"\\shader_compiler\\compile_shader.exe";
}

// Runs the helper with `input` on its standard input. False when it fails or cannot be started.
bool run_helper(std::wstring command_line, std::string_view input, std::string& output) {
    SECURITY_ATTRIBUTES inherited{sizeof inherited, nullptr, TRUE};
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    HANDLE to_helper;
    HANDLE from_helper;
    CreatePipe(&startup.hStdInput, &to_helper, &inherited, 0);
    CreatePipe(&from_helper, &startup.hStdOutput, &inherited, 0);
    // The helper must not inherit this process's ends. If it held the writing end of its own
    // input, it would never see that input end.
    SetHandleInformation(to_helper, HANDLE_FLAG_INHERIT, 0);
    SetHandleInformation(from_helper, HANDLE_FLAG_INHERIT, 0);

    PROCESS_INFORMATION helper{};
    // CreateProcessW may write into the command line, hence the string taken by value.
    const bool started = CreateProcessW(helper_path().c_str(), command_line.data(), nullptr, nullptr, TRUE, 0,
                                        nullptr, nullptr, &startup, &helper);
    // The helper has its own handles by now. With this copy of the output's writing end still
    // open, the reading loop below would never finish.
    CloseHandle(startup.hStdInput);
    CloseHandle(startup.hStdOutput);

    DWORD count;
    WriteFile(to_helper, input.data(), input.size(), &count, nullptr);
    // Closing the pipe tells the helper that the source is complete.
    CloseHandle(to_helper);
    char chunk[4096];
    // Reading fails once the helper's end is closed and the pipe is empty, or at once if no helper
    // started.
    while (ReadFile(from_helper, chunk, sizeof chunk, &count, nullptr) && count > 0) {
        output.append(chunk, count);
    }
    CloseHandle(from_helper);
    if (!started) {
        output = "the shader compiler could not be started\n";
        return false;
    }

    // Stays a failure if the exit code cannot be read.
    DWORD status = 1;
    // Waits only after the output is drained; a helper blocked on a full pipe would never exit.
    WaitForSingleObject(helper.hProcess, INFINITE);
    GetExitCodeProcess(helper.hProcess, &status);
    CloseHandle(helper.hProcess);
    CloseHandle(helper.hThread);
    return status == 0;
}

}  // namespace

// The source goes through the pipe, and the target and flags go on the command line, as in
// "compile_shader ps_3_0 0 0". The unnamed parameters, such as the macros and the entry point, are
// not passed on.
extern "C" __declspec(dllexport) HRESULT WINAPI
    D3DCompile(const void* source, SIZE_T size, const char*, const D3D_SHADER_MACRO*, ID3DInclude*,
               const char*, const char* target, UINT flags1, UINT flags2, ID3DBlob** code,
               ID3DBlob** errors) {
    const std::string arguments =
        std::string("compile_shader ") + target + ' ' + std::to_string(flags1) + ' ' + std::to_string(flags2);
    std::string output;
    const bool compiled =
        run_helper({arguments.begin(), arguments.end()}, {static_cast<const char*>(source), size}, output);

    // The helper's output is the code on success and the error text on failure, so at most one of
    // the two gets a blob and the other is set to null. Either pointer may be null itself. The
    // caller releases the blob.
    if (code) *code = compiled ? new Blob(output) : nullptr;
    if (errors) *errors = compiled ? nullptr : new Blob(output);
    return compiled ? S_OK : E_FAIL;
}
