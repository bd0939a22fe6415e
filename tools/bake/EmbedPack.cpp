// Places the asset pack in the executable's read-only data. platform/Embedded.cpp reads it.
asm(".pushsection .rodata\n"
    ".global BRONDEL_PACK_BEGIN, BRONDEL_PACK_END\n"
    "BRONDEL_PACK_BEGIN:\n"
    ".incbin \"" BRONDEL_PACK
    "\"\n"
    "BRONDEL_PACK_END:\n"
    ".popsection\n");
