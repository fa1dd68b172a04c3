// launch_with_command_line PROGRAM HEX
// Runs PROGRAM with the command line "\"PROGRAM\" " followed by the UTF-16
// code units spelled in HEX (four hex digits each), waits for it and exits
// with its exit code. 255 when it cannot be started.
#include <windows.h>

#include <cwchar>
#include <string>

int wmain(int argc, wchar_t** argv) {
    if (argc != 3) {
        std::fwprintf(stderr, L"usage: launch_with_command_line PROGRAM HEX\n");
        return 255;
    }
    std::wstring commandLine = L"\"" + std::wstring(argv[1]) + L"\" ";
    const std::wstring hex = argv[2];
    for (std::size_t i = 0; i + 4 <= hex.size(); i += 4)
        commandLine.push_back(
            static_cast<wchar_t>(std::wcstoul(hex.substr(i, 4).c_str(), nullptr, 16)));

    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(argv[1], commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr,
                        &startup, &process)) {
        std::fwprintf(stderr, L"cannot start %ls (error %lu)\n", argv[1], GetLastError());
        return 255;
    }
    WaitForSingleObject(process.hProcess, INFINITE);
    DWORD code = 255;
    GetExitCodeProcess(process.hProcess, &code);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return static_cast<int>(code);
}
