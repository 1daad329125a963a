// The Quattro error codes and cheque layouts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "devices/ecf/quattro/quattro.h"

namespace devices::ecf {
namespace {

TEST(QuattroErros, CodesWithAndWithoutAMessage) {
  struct Caso {
    int codigo;
    const char* texto;
  };
  // Codes with no message, such as 21 or 99, must give an empty string instead of failing; the
  // streamed code names the row that broke.
  for (const Caso& c : std::vector<Caso>{{9, "O código de tributação não é válido."},
                                         {43, "É preciso tirar leitura X."},
                                         {68, "Impressora sem papel."},
                                         {98, "Impressora não está respondendo."},
                                         {0, ""},
                                         {21, ""},
                                         {74, ""},
                                         {82, ""},
                                         {99, ""}})
    EXPECT_EQ(MensagemErroQuattro(c.codigo), c.texto) << c.codigo;
  // The count over 0 to 120 catches a message added or lost at a code the table above does not
  // list.
  int n = 0;
  for (int i = 0; i <= 120; ++i) n += MensagemErroQuattro(i).empty() ? 0 : 1;
  EXPECT_EQ(n, 87);
}

// A bank may own several layouts, and the lookup returns the first one in table order, so
// reordering rows can break this test. A bank with no row, like 777, gives an empty string.
TEST(QuattroCheque, BuiltInLayoutsFirstRowOfABank) {
  ASSERT_EQ(ModelosChequeQuattro().size(), 63u);
  TOrviECFQuattro d(nullptr);
  EXPECT_EQ(d.AchaModeloBanco("1"), "08080607071005");
  EXPECT_EQ(d.AchaModeloBanco("356"), "08110506061005");
  EXPECT_EQ(d.AchaModeloBanco("777"), "");
}

}  // namespace
}  // namespace devices::ecf
