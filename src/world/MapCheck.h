#pragma once

namespace pugi {
class xml_node;
}

// Checks a layout before it is built: every number, every name that it gives to what the game must find,
// and what every battlefield needs. Throws a DocumentFault that says where the first fault lies.
void CheckMapDocument(const pugi::xml_node& root);
