/*
 * Plain data records, one struct per register, with numbers and enums preset so that a new record
 * starts in a defined state. The nesting mirrors parent and child registers: 0150 owns its 0175
 * list, 0200 owns five child lists, and the 0001 record at the end collects the tables. Children
 * are declared ahead of their parents, which hold them by value. The lookup functions take the
 * lists by const reference and only report what they find.
 */
#pragma once
// Register records of block 0 of the EFD ICMS/IPI file (opening, identification
// and tables: participants, units, items, natures, observations, accounts).
#include <memory>
#include <string>

#include "fiscal/sped/efdicms/tipos.h"

namespace fiscal::sped::efdicms {

struct TRegistro0000 {
  // A caller that sets nothing gets vlVersao100, so a later layout has to be assigned explicitly.
  TOrviVersaoLeiauteSPEDFiscal COD_VER = TOrviVersaoLeiauteSPEDFiscal::vlVersao100;
  TOrviCodFin COD_FIN = TOrviCodFin::raOriginal;
  TDateTime DT_INI = 0, DT_FIN = 0;
  std::string NOME, CNPJ, CPF, UF, IE;
  int COD_MUN = 0;
  std::string IM, SUFRAMA;
  TOrviIndPerfil IND_PERFIL = TOrviIndPerfil::pfPerfilA;
  TOrviIndAtiv IND_ATIV = TOrviIndAtiv::atIndustrial;
};

struct TRegistro0002 {
  std::string CLAS_ESTAB_IND;
};

struct TRegistro0005 {
  std::string FANTASIA, CEP, ENDERECO, NUM, COMPL, BAIRRO, FONE, FAX, EMAIL;
};

struct TRegistro0015 {
  std::string UF_ST, IE_ST;
};

struct TRegistro0100 {
  std::string NOME, CPF, CRC, CNPJ, CEP, ENDERECO, NUM, COMPL, BAIRRO, FONE, FAX, EMAIL;
  int COD_MUN = 0;
};

struct TRegistro0175 {
  TDateTime DT_ALT = 0;
  std::string NR_CAMPO, CONT_ANT;
};

struct TRegistro0150 {
  std::string COD_PART, NOME, COD_PAIS, CNPJ, CPF, IE;
  int COD_MUN = 0;
  std::string SUFRAMA, ENDERECO, NUM, COMPL, BAIRRO;
  // Belongs to this participant alone; a change recorded here says nothing about the other 0150
  // records.
  RegistroList<TRegistro0175> Registro0175;
};

struct TRegistro0190 {
  std::string UNID, DESCR;
};

struct TRegistro0205 {
  std::string DESCR_ANT_ITEM;
  TDateTime DT_INI = 0, DT_FIN = 0;
  std::string COD_ANT_ITEM;
};

struct TRegistro0206 {
  std::string COD_COMB;
};

struct TRegistro0210 {
  std::string COD_ITEM_COMP;
  double QTD_COMP = 0, PERDA = 0;
};

struct TRegistro0220 {
  std::string UNID_CONV;
  double FAT_CONV = 0;
  std::string COD_BARRA;
};

struct TRegistro0221 {
  std::string COD_ITEM_ATOMICO;
  double QTDE_CONTIDA = 0;
};

struct TRegistro0200 {
  std::string COD_ITEM, DESCR_ITEM, COD_BARRA, COD_ANT_ITEM, UNID_INV;
  // A new item counts as goods for resale until the caller sets another type.
  TOrviTipoItem TIPO_ITEM = TOrviTipoItem::tiMercadoriaRevenda;
  std::string COD_NCM, EX_IPI, COD_GEN, COD_LST;
  // The plain numeric fields of these records start at 0; as a Variant, this one has no such
  // initializer and is not limited to a double.
  Variant ALIQ_ICMS;
  std::string CEST;
  // The five child lists are independent, so the order in which records of different lists were
  // added is not kept: a 0210 added before a 0205 leaves no trace of that.
  RegistroList<TRegistro0205> Registro0205;
  RegistroList<TRegistro0206> Registro0206;
  RegistroList<TRegistro0210> Registro0210;
  RegistroList<TRegistro0220> Registro0220;
  RegistroList<TRegistro0221> Registro0221;
};

struct TRegistro0305 {
  std::string COD_CCUS, FUNC;
  int VIDA_UTIL = 0;
};

struct TRegistro0300 {
  std::string COD_IND_BEM;
  int IDENT_MERC = 0;
  std::string DESCR_ITEM, COD_PRNC, COD_CTA;
  double NR_PARC = 0;
  // One record by value, not a list: it exists as soon as the asset does, with VIDA_UTIL 0 and
  // empty texts, even if nobody fills it.
  TRegistro0305 Registro0305;
};

struct TRegistro0400 {
  std::string COD_NAT, DESCR_NAT;
};

struct TRegistro0450 {
  std::string COD_INF, TXT;
};

struct TRegistro0460 {
  std::string COD_OBS, TXT;
};

struct TRegistro0500 {
  TDateTime DT_ALT = 0;
  std::string COD_NAT_CC, IND_CTA, NIVEL, COD_CTA, NOME_CTA;
};

struct TRegistro0600 {
  TDateTime DT_ALT = 0;
  std::string COD_CCUS, CCUS;
};

// Lookups by key on the lists of block 0.
bool LocalizaRegistro0150(const RegistroList<TRegistro0150>& list, std::string_view value);
bool LocalizaRegistro0190(const RegistroList<TRegistro0190>& list, std::string_view unid);
bool LocalizaRegistro0200(const RegistroList<TRegistro0200>& list, std::string_view codItem);
// Searches within one item, since 0206 lives inside 0200; the other lookups take lists held by
// 0001.
bool LocalizaRegistro0206(const RegistroList<TRegistro0206>& list, std::string_view codComb);
bool LocalizaRegistro0300(const RegistroList<TRegistro0300>& list, std::string_view codIndBem);
bool LocalizaRegistro0400(const RegistroList<TRegistro0400>& list, std::string_view codNat);
bool LocalizaRegistro0450(const RegistroList<TRegistro0450>& list, std::string_view codInf);
bool LocalizaRegistro0460(const RegistroList<TRegistro0460>& list, std::string_view codObs);
// 1-based position of the first record whose TXT (buscaTxt) or code matches, or "".
std::string LocalizaRegistro0450(const RegistroList<TRegistro0450>& list, std::string_view value, bool buscaTxt);
// The third argument selects this overload and with it the result type: a position as text instead
// of a bool. A match on the third record gives "3", so subtract 1 after conversion to get a
// zero-based index.
std::string LocalizaRegistro0460(const RegistroList<TRegistro0460>& list, std::string_view value, bool buscaTxt);

// Root of the tables of the block. It stands last because its members need the complete types
// above.
struct TRegistro0001 : TOpenBlocos {
  // 0005 and 0100 occur once and exist from the start, while the registers below are lists that
  // grow record by record.
  TRegistro0005 Registro0005;
  TRegistro0100 Registro0100;
  RegistroList<TRegistro0015> Registro0015;
  RegistroList<TRegistro0150> Registro0150;
  RegistroList<TRegistro0190> Registro0190;
  RegistroList<TRegistro0200> Registro0200;
  RegistroList<TRegistro0300> Registro0300;
  RegistroList<TRegistro0400> Registro0400;
  RegistroList<TRegistro0450> Registro0450;
  RegistroList<TRegistro0460> Registro0460;
  RegistroList<TRegistro0500> Registro0500;
  RegistroList<TRegistro0600> Registro0600;
};

}  // namespace fiscal::sped::efdicms
