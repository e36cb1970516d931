// Hands a link block of a dissolved hyperlink to the selections; defined beside
// the selection manager, which takes the block over (or destroys it).
#pragma once

class nvtSelectionManager;
class nvtTextBlock_link;

void nvtHandOverLinkBlock(nvtSelectionManager& selMan, nvtTextBlock_link* block);
