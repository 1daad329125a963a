// Block A of the EFD Contribuições file: establishments written in pieces, cancelled
// documents from copies, situations the layout lacks, and the field kinds.
#include <gtest/gtest.h>

#include "contribexemplo.h"

namespace fiscal::sped::efdcontrib::testing {
namespace {

using BlocoA = ContribFixture;

// The block is driven by hand so it can be written in three calls. Passing false leaves it open
// for more registers, and true closes it.
TEST_F(BlocoA, NewEstablishmentsAndLaterDocumentsInPieces) {
  Bloco0Minimo(efd);
  auto& a = efd.Bloco_A();
  a.RegistroA001New().IND_MOV = TOrviIndMov::imComDados;
  for (const char* cnpj : {"11222333000181", "11444777000161", "12345678000195"}) {
    // The same digits serve as CNPJ and document number, so the first two digits of an A100 show
    // which establishment it belongs to.
    a.RegistroA010New().CNPJ = cnpj;
    a.RegistroA100New().NUM_DOC = cnpj;
  }
  efd.IniciaGeracao();
  efd.WriteBloco_A(false);
  // The count is taken after the write and still gives 3, so it covers registers already written.
  EXPECT_EQ(a.RegistroA010Count(), 3);
  // Two more documents for the last establishment, then a fourth establishment.
  a.RegistroA100New().NUM_DOC = "X1";
  // X1 and X2 join the establishment 12345678000195, whose A010 line is already written. They must
  // follow it without a second A010, which the sequence below checks as [1234]12,X1,X2.
  a.RegistroA100New().NUM_DOC = "X2";
  a.RegistroA010New().CNPJ = "00000000000191";
  a.RegistroA100New().NUM_DOC = "Y1";
  efd.WriteBloco_A(false);
  EXPECT_EQ(a.RegistroA010Count(), 4);
  a.RegistroA100New().NUM_DOC = "Y2";
  efd.WriteBloco_A(true);
  efd.SaveFileTXT();
  auto lines = testutil::ReadLines(efd.NomeArquivo());
  // Builds a compact trace of the file order: the first four CNPJ digits in brackets for an A010,
  // and the first two characters of the number (field 7) for an A100. Field 0 is the register
  // code.
  std::string seq;
  for (const auto& l : lines) {
    auto c = testutil::Campos(l);
    if (c[0] == "A010") seq += "[" + c[1].substr(0, 4) + "]";
    if (c[0] == "A100") seq += c[7].substr(0, 2) + ",";
  }
  EXPECT_EQ(seq, "[1122]11,[1144]11,[1234]12,X1,X2,[0000]Y1,Y2,");
  ConfereBloco9(lines);
}

TEST_F(BlocoA, SituationsCancelledFromACopyAndOthersRefused) {
  Bloco0Minimo(efd);
  auto& a = efd.Bloco_A();
  a.RegistroA001New().IND_MOV = TOrviIndMov::imComDados;
  a.RegistroA010New().CNPJ = "11222333000181";
  // Fills every document alike and varies only the situation, so differences between the written
  // lines come from COD_SIT alone.
  auto documento = [&](TOrviCodSit sit) -> TRegistroA100& {
    auto& d = a.RegistroA100New();
    d.IND_OPER = TOrviIndOper::itoPrestado;
    d.COD_PART = "C001";
    d.COD_SIT = sit;
    d.SER = "A";
    d.NUM_DOC = "10";
    d.CHV_NFSE = "NFSE10";
    d.DT_DOC = Data(2024, 3, 4);
    d.DT_EXE_SERV = Data(2024, 3, 4);
    d.VL_DOC = 100.0;
    d.IND_PGTO = TOrviIndPgto::tpSemPagamento;
    d.VL_PIS = 0.0;
    return d;
  };
  // The order matters: two accepted situations come before the refused one, so the error arrives
  // when part of the block has already been written.
  documento(TOrviCodSit::sdfRegular);
  documento(TOrviCodSit::sdfCancelado);
  documento(TOrviCodSit::sdfExtRegular);
  auto& item = a.RegistroA170New();
  item.ALIQ_PIS = 1.65;
  efd.IniciaGeracao();
  try {
    efd.WriteBloco_A(true);
    FAIL() << "no error";
  } catch (const EOrviSPEDException& e) {
    EXPECT_STREQ(e.what(),
                 "(A-100) DOCUMENTO A 10: a situação \"01\" não existe no bloco A; informe regular (00) ou "
                 "cancelado (02)!");
  }
  // The two written are gone; the refused one stays as the caller left it.
  ASSERT_EQ(a.RegistroA001().RegistroA010[0].RegistroA100.Count(), 1u);
  // The refused document is now at index 0 because the two before it were freed.
  EXPECT_EQ(a.RegistroA001().RegistroA010[0].RegistroA100[0].COD_SIT, TOrviCodSit::sdfExtRegular);

  // The partly written tree must be emptied before a new generation. The reference a is used again
  // afterwards, so the test relies on the block object outliving the clear.
  efd.LimpaRegistros();
  Bloco0Minimo(efd);
  a.RegistroA001New().IND_MOV = TOrviIndMov::imComDados;
  a.RegistroA010New().CNPJ = "11222333000181";
  documento(TOrviCodSit::sdfRegular);
  a.RegistroA170New().ALIQ_PIS = 1.65;
  a.RegistroA170New();
  auto& canc = documento(TOrviCodSit::sdfCancelado);
  a.RegistroA110New().TXT_COMPL = "CANCELADA";
  canc.VL_DOC = 0.0;
  auto lines = Gera();
  // The cancelled line keeps operation, issuer, participant, situation, series and number, and
  // empties the key, dates and amounts, although the caller filled them. The regular line writes
  // its unassigned amounts as 0,00.
  EXPECT_EQ(Linhas(lines, "A100"),
            (std::vector<std::string>{
                "|A100|1|0|C001|00|A||10|NFSE10|04032024|04032024|100,00|9|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|",
                "|A100|1|0|C001|02|A||10||||||||||||||"}));
  EXPECT_EQ(Linhas(lines, "A170"), (std::vector<std::string>{"|A170|0|||0,00|0,00||0|01|0,00|1,6500|0,00|01|0,00|0,0000|0,00|||",
                                                             "|A170|0|||0,00|0,00||0|01|0,00|0,0000|0,00|01|0,00|0,0000|0,00|||"}));
  ConfereBloco9(lines);
}

}  // namespace
}  // namespace fiscal::sped::efdcontrib::testing
