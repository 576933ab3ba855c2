// Document layout pages: a designed layout put onto a printed page.
//
// print_invoice turns a print request for the open order into a job of the current print form;
// printer_window draws one layer's cells onto the current page: pictures, the order lines, the
// fields with the page's own rules, barcodes, the payment list and signature block, the page
// number and, for record layouts, graphs. Cells below the top of the lines area move down with
// the printed lines when the receipt printer prints continuous paper (preference 63 = 4).
#pragma once

#include <cstdint>

// Starts the print of the current print form for the open order. Result 0.
int print_invoice();
// Draws layer `layer` onto the current page; `page` is 1-based. Result 0.
int printer_window(int16_t page, int16_t layer);
// Draws field `cell` of table `layer` as a Code 39 barcode in the cell's rectangle. Result 0.
int printer_a_barcode(int16_t cell, int16_t layer);
