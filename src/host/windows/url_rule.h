// Which links the host opens for the module, apart from the Windows call that
// opens them, so that the rule is tested on every platform.
//
// Web (http, https), e-mail (mailto) and telephone (tel) links: those the
// application offers. The map search address is a web address (the settings
// accept only http or https for it), and so is the WhatsApp chat link. Anything
// else, a local file or another program's own scheme, is refused: the shell
// would start whatever is registered for it.
#pragma once

#include <string>
#include <string_view>

namespace zarvel::host {

// Empty when `url` may be opened; otherwise why not, as one readable sentence.
std::string urlRefusal(std::string_view url);

}  // namespace zarvel::host
