// zarvel-server: the reference backend of the Zarvel client.
#include "server_process.h"

int main(int argc, char** argv) {
    return zs::runServerProcess(argc, argv);
}
