#pragma once
// Documents of the DANFE tests: the writer's golden NF-e read back, and small
// documents built in code. Temporary folders and the outside tools come from
// the report engine's test helpers.
#include <fiscal/nfe/danfe/danfereport.h>
#include <fiscal/nfe/danfe/pastaaplicacao.h>
#include <fiscal/dfe/dfeutil.h>
#include <fiscal/nfe/readers/nfexmlreader.h>
#include <platform/util/text.h>

#include <platform/report/tests/support.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

namespace danfetest {

using namespace fiscal::nfe;
using namespace fiscal::nfe::danfe;
using reporttest::TempDir;

inline std::string Fonte() {
  const char* s = std::getenv("MV_SOURCE_DIR");
  return s ? s : ".";
}

inline std::string PastaTemplates() { return Fonte() + "/Report/"; }

// The golden NF-e of the writer tests (12 items, total 1.235,30).
inline TNFe NFeGolden(const std::string& nome = "nfe_icms01.xml") {
  std::ifstream in(Fonte() + "/fiscal/nfe/tests/golden/" + nome);
  std::stringstream ss;
  ss << in.rdbuf();
  TNFe nfe;
  TNFeXmlReader leitor(&nfe);
  leitor.Arquivo = ss.str();
  leitor.LerXml();
  nfe.XMLOriginal.clear();
  return nfe;
}

// A small authorised document of layout 4.00 with one item.
inline TNFe NFeSimples(int numero = 1234) {
  TNFe n;
  n.infNFe.Versao = 4.00;
  n.Ide.cUF = 35;
  n.Ide.modelo = 55;
  n.Ide.serie = 1;
  n.Ide.nNF = numero;
  n.Ide.dEmi = 45422.6;  // 10/05/2024 14:24
  n.Ide.tpImp = tiRetrato;
  n.Ide.tpNF = tnSaida;
  n.Ide.natOp = "VENDA";
  n.Emit.CNPJCPF = "11222333000181";
  n.Emit.xNome = "EMPRESA TESTE LTDA";
  n.Emit.EnderEmit.xMun = "SÃO JOSÉ D'OESTE";
  n.Emit.EnderEmit.CEP = 1310100;
  n.Dest.CNPJCPF = "12345678909";
  n.Dest.xNome = "CLIENTE FINAL";
  auto& d = n.Det.New();
  d.Prod.cProd = "P1";
  d.Prod.xProd = "PRODUTO UM";
  d.Prod.uCom = "UN";
  d.Prod.uTrib = "UN";
  d.Prod.qCom = Currency::FromDouble(2);
  d.Prod.vUnCom = 50;
  d.Prod.vProd = Currency::FromDouble(100);
  n.Total.ICMSTot.vProd = Currency::FromDouble(100);
  n.Total.ICMSTot.vNF = Currency::FromDouble(100);
  std::string chave = "3524051122233300018155001" + std::string(9 - std::to_string(numero).size(), '0') +
                      std::to_string(numero) + "1123456780";
  n.infNFe.ID = "NFe" + chave.substr(0, 44);
  n.procNFe.cStat = 100;
  n.procNFe.nProt = "135240000000001";
  n.procNFe.dhRecbto = 45422.61;
  return n;
}

inline std::string Arquivo(const std::string& caminho) {
  std::ifstream in(caminho, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

}  // namespace danfetest
