#pragma once
// Blocks that form files of their own: the list of authenticated files (N,
// which can also be read back), and the V, W and Z files (user, developer,
// program and their details); only W also goes into the NFC-e movement file.
#include <string>

#include "fiscal/paf/pafregistros.h"

namespace fiscal::paf {

class TOrviPAF;

using TRegistroN1 = TRegistroX1;
struct TRegistroN2 {
  std::string LAUDO, NOME, VERSAO;
};
struct TRegistroN3 {
  std::string NOME_ARQUIVO, MD5;
};
using TRegistroN3List = TRegistroList<TRegistroN3>;
using TRegistroN9 = TRegistroX9;

class TPAF_N : public TOrviPAFBloco {
 public:
  // The owner's signature component computes the missing MD5s.
  explicit TPAF_N(TOrviPAF* owner);
  TRegistroN1 RegistroN1;
  TRegistroN2 RegistroN2;
  TRegistroN3List RegistroN3;
  TRegistroN9 RegistroN9;

  void LimpaRegistros() override;
  void WriteRegistroN1();
  void WriteRegistroN2();
  void WriteRegistroN3();
  void WriteRegistroN9();
  // Fills N1, N2 and N3 from an N file.
  void LerDadosArquivo(const std::string& arquivo);

 private:
  TOrviPAF* owner_;
};

using TRegistroV1 = TRegistroX1;
struct TRegistroV2 : TRegistroX1 {
  TDateTime DATA = 0;
  std::int64_t DAV = 0;
};
struct TRegistroV3 : TRegistroX3 {
  TDateTime DATA = 0;
  std::int64_t DAV = 0;
};
struct TRegistroV4 {
  TDateTime DATA = 0;
  std::string MARCAECF, MFADICIONAL, MODELOECF, NUMUMEROFABRICACAO;
};
using TRegistroV2List = TRegistroList<TRegistroV2>;
using TRegistroV3List = TRegistroList<TRegistroV3>;
using TRegistroV4List = TRegistroList<TRegistroV4>;
using TRegistroV9 = TRegistroX9;

class TPAF_V : public TOrviPAFBloco {
 public:
  TRegistroV1 RegistroV1;
  TRegistroV2 RegistroV2;  // fiscal-printer layout: the developer
  TRegistroV2List RegistrosV2;  // NFC-e layout: dated DAV numbers
  TRegistroV3 RegistroV3;
  TRegistroV3List RegistrosV3;
  TRegistroV4 RegistroV4;  // NFC-e layout: the date
  TRegistroV4List RegistrosV4;  // fiscal-printer layout: the printers
  TRegistroV9 RegistroV9;

  void LimpaRegistros() override;
  // The whole V file.
  void WriteRegistroV1(TLayoutPAF layout);

 private:
  void WriteRegistroV2(TLayoutPAF layout);
  void WriteRegistroV3(TLayoutPAF layout);
  void WriteRegistroV4(TLayoutPAF layout);
  void WriteRegistroV9();
};

using TRegistroW1 = TRegistroX1;
using TRegistroW2 = TRegistroX1;
using TRegistroW3 = TRegistroX3;
struct TRegistroW4 {
  std::string ORIGEMDARE, STATUSDARE, CRE, DAV, PREVENDA;
  int CCF = 0;
  Currency VALORTOTALDARE;
  std::string NUMEROFABRICACAO, IDENTIFICACAOPEDIDO;
};
using TRegistroW4List = TRegistroList<TRegistroW4>;
using TRegistroW9 = TRegistroX9;

class TPAF_W : public TOrviPAFBloco {
 public:
  TRegistroW1 RegistroW1;
  TRegistroW2 RegistroW2;
  TRegistroW3 RegistroW3;
  TRegistroW4List RegistroW4;
  TRegistroW9 RegistroW9;

  void LimpaRegistros() override;
  // The whole W file; the trailer is W9 in the fiscal-printer layout, W5 in the NFC-e one.
  void WriteRegistroW1(TLayoutPAF layout);

 private:
  void WriteRegistroW2();
  void WriteRegistroW3(TLayoutPAF layout);
  void WriteRegistroW4(TLayoutPAF layout);
  void WriteRegistroW9(TLayoutPAF layout);
};

using TRegistroZ1 = TRegistroX1;
using TRegistroZ2 = TRegistroX1;
using TRegistroZ3 = TRegistroX3;
struct TRegistroZ4 {
  std::string CPF_CNPJ;
  Currency VL_TOTAL_MENSAL, VL_TOTAL_VENDAS, VL_TOTAL_OUTRAS_SAIDAS;
  TDateTime DATA_INI = 0, DATA_FIM = 0;
};
using TRegistroZ4List = TRegistroList<TRegistroZ4>;
using TRegistroZ9 = TRegistroX9;

class TPAF_Z : public TOrviPAFBloco {
 public:
  TRegistroZ1 RegistroZ1;
  TRegistroZ2 RegistroZ2;
  TRegistroZ3 RegistroZ3;
  TRegistroZ4List RegistroZ4;
  TRegistroZ9 RegistroZ9;

  void LimpaRegistros() override;
  // The whole Z file.
  void WriteRegistroZ1(TLayoutPAF layout);

 private:
  void WriteRegistroZ2();
  void WriteRegistroZ3(TLayoutPAF layout);
  void WriteRegistroZ4();
  void WriteRegistroZ9();
};

}  // namespace fiscal::paf
