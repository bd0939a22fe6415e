// brondel-pack MANIFEST OUT: joins the files that the manifest lists, one "name<tab>path" a line, into
// records of the form "name<tab>size<newline>bytes".
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "platform/Records.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: brondel-pack MANIFEST OUT\n";
        return 2;
    }
    std::ifstream manifest(argv[1]);
    std::ofstream pack(argv[2], std::ios::binary);
    for (std::string name, path; std::getline(manifest, name, '\t') && std::getline(manifest, path);) {
        std::ifstream file(path, std::ios::binary);
        if (!file) {
            std::cerr << "brondel-pack: cannot read " << path << '\n';
            return 1;
        }
        std::ostringstream bytes;
        bytes << file.rdbuf();
        pack << Record{name, bytes.view()};
    }
    return pack.flush() ? 0 : 1;
}
