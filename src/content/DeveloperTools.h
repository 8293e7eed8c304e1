// The developer tools of a development run (Config::Developer::tools): the phase shortcuts
// and the cut, the screenshot tool, and the icon preview of the edition's icons.
#pragma once

namespace content {

void BuildDeveloperTools();

}  // namespace content
