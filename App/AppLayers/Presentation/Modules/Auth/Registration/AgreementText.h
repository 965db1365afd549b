#pragma once

#include <string>
#include <vector>

#include "platform/uikit/text/NSAttributedString.h"

// One document link of the agreement line: the text put in for a placeholder, and the word its link carries
// (none: the text stays plain).
struct AgreementLink {
    std::string text;
    std::string link;
};

// The agreement line from the server's format: its placeholders ("%@", "%s" or numbered "%1$@") replaced in
// order by the links' texts as plain text, each inserted text linked to its word, the whole in `base`. A format
// without placeholders is shown as it is, without links.
uikit::NSAttributedString agreementText(const std::string& format, const std::vector<AgreementLink>& links,
                                        const uikit::NSAttributes& base);
