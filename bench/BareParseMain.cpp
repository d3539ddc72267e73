// The reference the companion is measured against: pugixml's bare parse of a file into a
// document, as a whole process. tavolin-bare-parse FILE; exit status 0 when it parsed.

#include <pugixml.hpp>

int main(int argc, char* argv[])
{
    if (argc != 2)
        return 1;
    pugi::xml_document document;
    return document.load_file(argv[1]) ? 0 : 2;
}
