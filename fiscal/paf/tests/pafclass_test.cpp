#include "fiscal/paf/pafclass.h"

#include <platform/sys/datetime.h>

#include <gtest/gtest.h>

namespace fiscal::paf {
namespace {

using platform::sys::EncodeDate;
using platform::sys::EncodeDateTime;

TEST(PafClass, EmpresaNormalisesItsDocuments) {
  TOrviECFEmpresa e;
  e.SetCNPJ("11.222.333/0001-81");
  EXPECT_EQ(e.CNPJ(), "11222333000181");
  e.SetIE("ISENTO");
  EXPECT_EQ(e.IE(), "ISENTO");
  e.SetIE("isento");
  EXPECT_EQ(e.IE(), "");
  e.SetIE("110.042.490.114");
  EXPECT_EQ(e.IE(), "110042490114");
  e.SetIM("123.456-7 8901234567");
  EXPECT_EQ(e.IM(), "12345678901234");
  e.RazaoSocial = "  Sem mudança ";
  EXPECT_EQ(e.RazaoSocial, "  Sem mudança ");
}

TEST(PafClass, ArquivoAndVersaoAreCutThenTrimmed) {
  TOrviECFArquivo a;
  a.SetMD5(" 0123456789abcdef0123456789abcdef");
  EXPECT_EQ(a.MD5(), "0123456789ABCDEF0123456789ABCDE");
  a.SetNome(std::string(45, 'x'));
  EXPECT_EQ(a.Nome().size(), 40u);
  TOrviECFInfoPaf paf;
  paf.SetVersao("1.2.3.4   x1234");
  EXPECT_EQ(paf.Versao(), "1.2.3.4");
  TOrviECFArquivos lista;
  EXPECT_EQ(lista.Add("MVNFCe.exe"), 0);
  EXPECT_EQ(lista[0]->Nome(), "MVNFCe.exe");
  EXPECT_THROW(lista.Objects(1), EOrviPAFListError);
}

TEST(PafClass, LinhaDadosRoundTripsAndParsesTolerantly) {
  TOrviAACECF ecf;
  ecf.NumeroSerie = "BE0123456789";
  ecf.CRO = 3;
  ecf.SetValorGT(1234.5);
  ecf.DtHrAtualizado = EncodeDateTime(2024, 5, 10, 14, 30, 15);
  ecf.CNI = 77;
  EXPECT_EQ(ecf.LinhaDados(), "BE0123456789|3|1234,5|20240510143015|77");

  struct Caso {
    const char* linha;
    double gt;
    int cni;
  } casos[] = {{"S|1|1.234,5|20240510143015|9", 1234.5, 9},
               {"S|1|1,234.56|20240510143015|9", 1234.56, 9},
               {"S|1|1234,56|20240510143015", 1234.56, 0},
               {"S|1|abc|20240510143015|x", 0, 0}};
  for (const auto& c : casos) {
    TOrviAACECF e;
    e.SetLinhaDados(c.linha);
    EXPECT_DOUBLE_EQ(e.ValorGT(), c.gt) << c.linha;
    EXPECT_EQ(e.CNI, c.cni) << c.linha;
    EXPECT_EQ(e.NumeroSerie, "S");
  }
  TOrviAACECF mantido = ecf;
  mantido.SetLinhaDados("X|9|1,00");
  EXPECT_EQ(mantido.LinhaDados(), ecf.LinhaDados());
  TOrviAACECF mes13;
  mes13.SetLinhaDados("S|1|1|20241310143015|1");
  EXPECT_EQ(mes13.DtHrAtualizado, 0);
}

TEST(PafClass, DavsSortByDayThenNumberAsText) {
  TOrviECFDAVs davs;
  auto add = [&](const char* numero, int dia, double valor) {
    TOrviECFDAV* d = davs.New();
    d->Numero = numero;
    d->DtEmissao = EncodeDate(2024, 5, dia);
    d->Valor = valor;
  };
  EXPECT_EQ(davs.ValorTotalAcumulado(), 0);
  add("9", 10, 1.5);
  add("10", 10, 2.25);
  add("99", 9, 3);
  davs.Ordenar();
  EXPECT_EQ(davs[0]->Numero, "99");
  EXPECT_EQ(davs[1]->Numero, "10");
  EXPECT_EQ(davs[2]->Numero, "9");
  EXPECT_DOUBLE_EQ(davs.ValorTotalAcumulado(), 6.75);
  TOrviECFDAV copia;
  copia.Assign(*davs[0]);
  EXPECT_EQ(copia.Numero, "99");
}

}  // namespace
}  // namespace fiscal::paf
