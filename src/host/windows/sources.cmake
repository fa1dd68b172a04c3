# The sources of zarvel.exe, for its own CMakeLists.txt (the product's build and
# the stand-in build of the host's tests). Paths are relative to src/host/windows. The Credential Manager code is the toolkit's
# (plain Win32, no Qt), shared with the module's own store.
set(ZARVEL_WINDOWS_HOST_SOURCES
    main.cpp
    win32_window.cpp
    host_window.cpp
    system_theme.cpp
    platform_services.cpp
    secure_storage_service.cpp
    url_launcher_service.cpp
    url_rule.cpp
    process_setup.cpp
    dpi_scale.cpp
    ../../toolkit/platform/credential_manager.cpp)
