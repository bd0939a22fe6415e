/*
 * Hands only lower-case http and https addresses to the Opener.
 */
#include "platform/Links.h"

void Links::Open(const std::string& address) {
    const bool bWebPage = address.starts_with("http://") || address.starts_with("https://");
    if (bWebPage && Get().Opener) Get().Opener(address);
}
