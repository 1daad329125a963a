#pragma once
// Blocks U (the U1 line that opens the movement file), A (daily totals per
// payment means), H (change given on card payments), J (NFC-e or fiscal
// documents with their items) and S (open table accounts with their items).
#include "fiscal/paf/pafregistros.h"

namespace fiscal::paf {

using TRegistroU1 = TRegistroX1;

class TPAF_U : public TOrviPAFBloco {
 public:
  TRegistroU1 RegistroU1;
  void LimpaRegistros() override { RegistroU1 = {}; }
  void WriteRegistroU1();
};

struct TRegistroA2 {
  bool RegistroValido = true;
  TDateTime DT = 0;
  std::string MEIO_PGTO, TIPO_DOC;
  Currency VL;
  std::string CNPJ, NUMDOCUMENTO;
};
using TRegistroA2List = TRegistroList<TRegistroA2>;

class TPAF_A : public TOrviPAFBloco {
 public:
  TRegistroA2List RegistroA2;
  void LimpaRegistros() override { RegistroA2.Clear(); }
  void WriteRegistroA2(TLayoutPAF layout);
};

struct TRegistroH1 : TRegistroX1 {
  TDateTime DT_EST = 0;  // not written
  std::string MODELO_ECF, MARCA_ECF, TIPO_ECF, NUM_FAB, MF_ADICIONAL;
  bool RegistroValido = true;
};
struct TRegistroH2 {
  bool RegistroValido = true;
  std::string CNPJ_CRED_CARTAO, NUM_FAB, MF_ADICIONAL, TIPO_ECF, MARCA_ECF, MODELO_ECF;
  int COO = 0, CCF = 0;
  Currency VLR_TROCO;
  TDateTime DT_TROCO = 0;
  std::string CPF;
  int Titulo = 0;
  std::string CNPJ;  // receiver of a donated change
};
using TRegistroH2List = TRegistroList<TRegistroH2>;
using TRegistroH9 = TRegistroX9;

class TPAF_H : public TOrviPAFBloco {
 public:
  TRegistroH1 RegistroH1;
  TRegistroH2List RegistroH2;
  TRegistroH9 RegistroH9;
  void LimpaRegistros() override;
  void WriteRegistroH1();
  void WriteRegistroH2();
  void WriteRegistroH9();
};

struct TRegistroJ2 {
  bool RegistroValido = true;
  std::string CNPJ;  // not written
  TDateTime DATA_EMISSAO = 0;
  std::string NUMERO_ITEM, CODIGO_PRODUTO, DESCRICAO;
  Currency QUANTIDADE;
  std::string UNIDADE;
  Currency VALOR_UNITARIO, DESCONTO_ITEM, ACRESCIMO_ITEM, VALOR_LIQUIDO;
  std::string TOTALIZADOR_PARCIAL, CASAS_DECIMAIS_QTDE, CASAS_DECIMAIS_VAL_UNIT, NUMERO_NOTA, SERIE_NOTA, CHAVE_NF,
      TIPO_DOC;
};
using TRegistroJ2List = TRegistroList<TRegistroJ2>;
struct TRegistroJ1 {
  bool RegistroValido = true;
  std::string CNPJ;
  TDateTime DATA_EMISSAO = 0;
  Currency SUBTOTAL, DESC_SUBTOTAL;
  std::string INDICADOR_DESC;
  Currency ACRES_SUBTOTAL;
  std::string INDICADOR_ACRES;
  Currency VALOR_LIQUIDO;
  std::string INDICADOR_CANC;
  Currency VAL_CANC_ACRES;
  std::string ORDEM_APLIC_DES_ACRES, NOME_CLIENTE, CPFCNPJ_CLIENTE, NUMERO_NOTA, SERIE_NOTA, CHAVE_NF, TIPO_DOC,
      TIPOEMISSAO;
  TRegistroJ2List RegistroJ2;
};
using TRegistroJ1List = TRegistroList<TRegistroJ1>;

class TPAF_J : public TOrviPAFBloco {
 public:
  TRegistroJ1List RegistroJ1;
  void LimpaRegistros() override { RegistroJ1.Clear(); }
  void WriteRegistroJ1(TLayoutPAF layout);

 private:
  void WriteRegistroJ2(TRegistroJ1& j1, TLayoutPAF layout);
  std::string TipoDoc(std::string_view tipo, bool valido) const;
};

struct TRegistroS3 {
  bool RegistroValido = true;
  std::string COD_ITEM, DESC_ITEM;
  Currency QTDE_ITEM;
  std::string UNI_ITEM;
  Currency VL_UNIT;
  std::string NUM_MESA;
  int QTDE_DECIMAL = 0, VL_DECIMAL = 2;
};
using TRegistroS3List = TRegistroList<TRegistroS3>;
struct TRegistroS2 {
  bool RegistroValido = true;
  std::string CNPJ;
  TDateTime DT_ABER = 0;
  std::string SITU, NUM_MESA;  // SITU not written
  Currency VL_TOT;
  std::string COO_CM, NUM_FAB_CM, COO, NUM_FAB;  // COO, NUM_FAB not written
  TRegistroS3List RegistroS3;
};
using TRegistroS2List = TRegistroList<TRegistroS2>;

class TPAF_S : public TOrviPAFBloco {
 public:
  TRegistroS2List RegistroS2;
  void LimpaRegistros() override { RegistroS2.Clear(); }
  void WriteRegistroS2(TLayoutPAF layout);

 private:
  void WriteRegistroS3(TRegistroS2& s2);
};

}  // namespace fiscal::paf
