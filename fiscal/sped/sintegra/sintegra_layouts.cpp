/*
 * Builds the fixed-width text line of a register record by chaining the format methods of
 * TLinhaSintegra in the order the fields stand in the line. A field's position is only the sum of
 * the widths before it, so adding, resizing or swapping one call moves everything after it; the
 * closing B calls fill the line up to its length. The builders keep no state and leave the record
 * unchanged. None of them checks the finished length: a value too long for a field that is not cut
 * makes the line longer than TamanhoLeiaute gives, and comparing the two is how it shows.
 */
#include "sintegra_layouts.h"

namespace fiscal::sped::sintegra::detail {

TLinhaSintegra Linha10(const TRegistro10& r) {
  TLinhaSintegra l("10");
  std::string tel = TLinhaSintegra::SoCaracteres(r.Telefone);
  // Exactly ten characters must reach S, which neither pads nor cuts: a shorter number gets zeros
  // in front here, a longer one keeps its first ten. "3333-4444" becomes "33334444" and then
  // "0033334444"; an empty telephone becomes ten zeros.
  if (tel.size() < 10) tel = std::string(10 - tel.size(), '0') + tel;
  l.N(r.CNPJ, 14).AN(r.Inscricao, 14).A(r.RazaoSocial, 35).A(r.Cidade, 30).A(r.Estado, 2).S(tel.substr(0, 10));
  l.D(r.DataInicial).D(r.DataFinal).A(r.CodigoConvenio, 1).A(r.NaturezaInformacoes, 1).A(r.FinalidadeArquivo, 1);
  return l;
}

TLinhaSintegra Linha11(const TRegistro11& r) {
  TLinhaSintegra l("11");
  // The street number stays a text, so letters survive: "12-A" loses its hyphen and is written as
  // "0012A". An empty one gives "00000".
  l.A(r.Endereco, 34).N(r.Numero, 5).A(r.Complemento, 22).A(r.Bairro, 15).N(r.Cep, 8).A(r.Responsavel, 28);
  l.N(r.Telefone, 12);
  return l;
}

TLinhaSintegra Linha50(const TRegistro50& r) {
  TLinhaSintegra l("50");
  l.N(r.CPFCNPJ, 14).AN(r.Inscricao, 14).D(r.DataDocumento).A(r.UF, 2).Z(r.Modelo, 2).A(r.Serie, 3);
  // R keeps the end of a long document number, so "1234567" is written as "234567". Amounts carry
  // two implied decimals: a rate of 18 fills its 4 positions as "1800".
  l.R(r.Numero, 6).AN(r.Cfop, 4).A(r.EmissorDocumento, 1).V2(r.ValorContabil, 13, "ValorContabil");
  l.V2(r.BasedeCalculo, 13, "BasedeCalculo").V2(r.Icms, 13, "Icms").V2(r.Isentas, 13, "Isentas");
  l.V2(r.Outras, 13, "Outras").V2(r.Aliquota, 4, "Aliquota").A(r.Situacao, 1);
  return l;
}

TLinhaSintegra Linha51(const TRegistro51& r) {
  TLinhaSintegra l("51");
  l.N(r.CPFCNPJ, 14).AN(r.Inscricao, 14).D(r.DataDocumento).A(r.Estado, 2).A(r.Serie, 3).R(r.Numero, 6);
  l.AN(r.CFOP, 4).V2(r.ValorContabil, 13, "ValorContabil").V2(r.ValorIpi, 13, "ValorIpi");
  // The 20 blanks go before Situacao, not after it, so the situation stays the last character of
  // the line.
  l.V2(r.ValorIsentas, 13, "ValorIsentas").V2(r.ValorOutras, 13, "ValorOutras").B(20).A(r.Situacao, 1);
  return l;
}

TLinhaSintegra Linha53(const TRegistro53& r) {
  TLinhaSintegra l("53");
  l.N(r.CPFCNPJ, 14).AN(r.Inscricao, 14).D(r.DataDocumento).A(r.Estado, 2).Z(r.Modelo, 2).AT(r.Serie, 3);
  l.R(r.Numero, 6).AN(r.CFOP, 4).A(r.Emitente, 1).V2(r.BaseST, 13, "BaseST").V2(r.IcmsRetido, 13, "IcmsRetido");
  l.V2(r.Despesas, 13, "Despesas").A(r.Situacao, 1).A(r.CodigoAntecipacao, 1).B(29);
  return l;
}

// Both branches below add 14 characters, so Quantidade starts at position 52 whichever runs
// (2+14+2+3+6+4+3+3+14 = 51 before it). Item 990 still writes its Codigo; item 991 writes blanks.
TLinhaSintegra Linha54(const TRegistro54& r) {
  TLinhaSintegra l("54");
  l.N(r.CPFCNPJ, 14).Z(r.Modelo, 2).A(r.Serie, 3).R(r.Numero, 6).AN(r.CFOP, 4).A(r.CST, 3).I(r.NumeroItem, 3);
  // Items above 990 are freight, insurance and other charges: no product.
  if (r.NumeroItem > 990)
    l.B(14);
  else
    l.A(r.Codigo, 14);
  l.V3(r.Quantidade, 11, "Quantidade").V2(r.Valor, 12, "Valor");
  l.V2(r.ValorDescontoDespesa, 12, "ValorDescontoDespesa").V2(r.BasedeCalculo, 12, "BasedeCalculo");
  l.V2(r.BaseST, 12, "BaseST").V2(r.ValorIpi, 12, "ValorIpi").V2(r.Aliquota, 4, "Aliquota");
  return l;
}

TLinhaSintegra Linha55(const TRegistro55& r) {
  TLinhaSintegra l("55");
  l.N(r.CNPJ, 14).AN(r.Inscricao, 14).D(r.DataPagamento).A(r.UF, 2).A(r.UFFavorecida, 2).IZ(r.Banco, 3);
  // The branch number is padded like the bank's: 123 becomes "0123". MesAno is cut to 6
  // characters, so it must arrive without a separator.
  l.IZ(r.Agencia, 4).A(r.Numero, 20).V2(r.Valor, 13, "Valor").D(r.Vencimento).PL(r.MesAno, 6);
  l.A(r.NumeroConvenio, 30);
  return l;
}

TLinhaSintegra Linha56(const TRegistro56& r) {
  TLinhaSintegra l("56");
  l.N(r.Cnpj, 14).Z(r.Modelo, 2).A(r.Serie, 3).Z(r.Numero, 6).AN(r.Cfop, 4).A(r.Cst, 3).I(r.NumeroItem, 3);
  l.A(r.Codigo, 14).A(r.TipoOperacao, 1).N(r.CnpjConcessionaria, 14).V2(r.Ipi, 4, "Ipi").N(r.Chassi, 17).B(39);
  return l;
}

TLinhaSintegra Linha60M(const TRegistro60M& r) {
  TLinhaSintegra l("60M");
  // ModeloDoc is written as held and has to be exactly 2 characters: the other fields add up to
  // 124.
  l.D(r.Emissao).AT(r.NumSerie, 20).IZ(r.NumOrdem, 3).S(r.ModeloDoc).IZ(r.CooInicial, 6).IZ(r.CooFinal, 6);
  l.IZ(r.CRZ, 6).IZ(r.CRO, 3).V2(r.VendaBruta, 16, "VendaBruta").V2(r.ValorGT, 16, "ValorGT").B(37);
  return l;
}

TLinhaSintegra Linha60A(const TRegistro60A& r) {
  TLinhaSintegra l("60A");
  // StAliquota is a text that may be a rate or a letter code: "18.00" becomes "1800", while "F" is
  // padded to "F" and three blanks.
  l.D(r.Emissao).AT(r.NumSerie, 20).AN(r.StAliquota, 4).V2(r.Valor, 12, "Valor").B(79);
  return l;
}

TLinhaSintegra Linha60D(const TRegistro60D& r) {
  TLinhaSintegra l("60D");
  // Quantities have three implied decimals: 1.5 in 13 positions is "0000000001500". Valor and
  // BaseDeCalculo take 16 positions here but 13 and 12 in Linha60I, so the two layouts cannot
  // share their amount fields.
  l.D(r.Emissao).AT(r.NumSerie, 20).A(r.Codigo, 14).V3(r.Quantidade, 13, "Quantidade").V2(r.Valor, 16, "Valor");
  l.V2(r.BaseDeCalculo, 16, "BaseDeCalculo").AN(r.StAliquota, 4).V2(r.ValorIcms, 13, "ValorIcms").B(19);
  return l;
}

TLinhaSintegra Linha60I(const TRegistro60I& r) {
  TLinhaSintegra l("60I");
  l.D(r.Emissao).AT(r.NumSerie, 20).AT(r.ModeloDoc, 2).Z(r.Cupom, 6).IZ(r.Item, 3).A(r.Codigo, 14);
  l.V3(r.Quantidade, 13, "Quantidade").V2(r.Valor, 13, "Valor").V2(r.BaseDeCalculo, 12, "BaseDeCalculo");
  l.AN(r.StAliquota, 4).V2(r.ValorIcms, 12, "ValorIcms").B(16);
  return l;
}

TLinhaSintegra Linha60R(const TRegistro60R& r) {
  TLinhaSintegra l("60R");
  l.PL(r.MesAno, 6).A(r.Codigo, 14).V3(r.Qtd, 13, "Qtd").V2(r.Valor, 16, "Valor");
  l.V2(r.BaseDeCalculo, 16, "BaseDeCalculo").AN(r.Aliquota, 4).B(54);
  return l;
}

TLinhaSintegra Linha61(const TRegistro61& r) {
  TLinhaSintegra l("61");
  // The 28 blanks cover the positions where Linha50 and Linha70 write their two 14-character
  // identity fields, so Emissao starts at position 31 as the date does there. IR keeps the last
  // six digits of the order numbers.
  l.B(28).D(r.Emissao).Z(r.Modelo, 2).A(r.Serie, 3).A(r.SubSerie, 2).IR(r.NumOrdemInicial, 6);
  l.IR(r.NumOrdemFinal, 6).V2(r.Valor, 13, "Valor").V2(r.BaseDeCalculo, 13, "BaseDeCalculo");
  l.V2(r.ValorIcms, 12, "ValorIcms").V2(r.Isentas, 13, "Isentas").V2(r.Outras, 13, "Outras");
  l.V2(r.Aliquota, 4, "Aliquota").B(1);
  return l;
}

TLinhaSintegra Linha61R(const TRegistro61R& r) {
  TLinhaSintegra l("61R");
  l.PL(r.MesAno, 6).A(r.Codigo, 14).V3(r.Qtd, 13, "Qtd").V2(r.Valor, 16, "Valor");
  // Aliquota is an amount here, 18 giving "1800", whereas Linha60R takes the same 4 positions from
  // a text.
  l.V2(r.BaseDeCalculo, 16, "BaseDeCalculo").V2(r.Aliquota, 4, "Aliquota").B(54);
  return l;
}

TLinhaSintegra Linha70(const TRegistro70& r) {
  TLinhaSintegra l("70");
  l.N(r.CPFCNPJ, 14).AN(r.Inscricao, 14).D(r.DataDocumento).A(r.UF, 2).Z(r.Modelo, 2).A(r.Serie, 1);
  l.A(r.SubSerie, 2).R(r.Numero, 6).AN(r.Cfop, 4).V2(r.ValorContabil, 13, "ValorContabil");
  l.V2(r.BasedeCalculo, 14, "BasedeCalculo").V2(r.Icms, 14, "Icms").V2(r.Isentas, 14, "Isentas");
  // The conditional yields a temporary string that lives until the end of the statement, long
  // enough for Z to read it through its view.
  l.V2(r.Outras, 14, "Outras").Z(r.CifFobOutros.empty() ? "0" : r.CifFobOutros, 1).A(r.Situacao, 1);
  return l;
}

TLinhaSintegra Linha71(const TRegistro71& r) {
  TLinhaSintegra l("71");
  l.N(r.CPFCNPJ, 14).AN(r.Inscricao, 14).D(r.DataDocumento).A(r.UF, 2).Z(r.Modelo, 2).A(r.Serie, 1);
  // From UFNF on, the fields describe the second document. Its NumeroNF is written whole when
  // longer than 6, while Numero keeps only its last six characters.
  l.A(r.SubSerie, 2).R(r.Numero, 6).A(r.UFNF, 2).N(r.CPFCNPJNF, 14).AN(r.InscricaoNF, 14).D(r.DataNF);
  l.Z(r.ModeloNF, 2).A(r.SerieNF, 3).Z(r.NumeroNF, 6).V2(r.ValorNF, 14, "ValorNF").B(12);
  return l;
}

TLinhaSintegra Linha74(const TRegistro74& r) {
  TLinhaSintegra l("74");
  l.D(r.Data).A(r.Codigo, 14).V3(r.Quantidade, 13, "Quantidade").V2(r.ValorProduto, 13, "ValorProduto");
  // CodigoPosse must be exactly one character, since S does not pad an empty one. CNPJPossuidor
  // goes through Z, which keeps punctuation, so it has to arrive as bare digits; when empty it
  // becomes 14 zeros.
  l.S(r.CodigoPosse).Z(r.CNPJPossuidor, 14).A(r.InscricaoPossuidor, 14).A(r.UFPossuidor, 2).B(45);
  return l;
}

TLinhaSintegra Linha75(const TRegistro75& r) {
  TLinhaSintegra l("75");
  l.D(r.DataInicial).D(r.DataFinal).A(r.Codigo, 14).A(r.NCM, 8).AT(r.Descricao, 53).A(r.Unidade, 6);
  // The two 5-position rates and the 4-position one differ in padding: 18 is "01800" in
  // AliquotaIpi and "1800" in AliquotaICMS. The fields fill all 126 positions, so there are no
  // closing blanks.
  l.V2(r.AliquotaIpi, 5, "AliquotaIpi").V2(r.AliquotaICMS, 4, "AliquotaICMS").V2(r.Reducao, 5, "Reducao");
  l.V2(r.BaseST, 13, "BaseST");
  return l;
}

TLinhaSintegra Linha76(const TRegistro76& r) {
  TLinhaSintegra l("76");
  l.N(r.CPFCNPJ, 14).AN(r.Inscricao, 14).I(r.Modelo, 2).A(r.Serie, 2).A(r.SubSerie, 2).I(r.Numero, 10);
  // The file's codes start at 1 and the enum at 0: trPropria gives "1", trTerceiros "2" and
  // trRessarcimento "3". Reordering the enum would change the file.
  l.AN(r.Cfop, 4).I(static_cast<int>(r.TipoReceita) + 1, 1).D(r.DataDocumento).A(r.Uf, 2);
  l.V2(r.ValorTotal, 13, "ValorTotal").V2(r.BasedeCalculo, 13, "BasedeCalculo").V2(r.Icms, 12, "Icms");
  l.V2(r.Isentas, 12, "Isentas").V2(r.Outras, 12, "Outras").I(r.Aliquota, 2).A(r.Situacao, 1);
  return l;
}

TLinhaSintegra Linha77(const TRegistro77& r) {
  TLinhaSintegra l("77");
  l.N(r.CPFCNPJ, 14).I(r.Modelo, 2).A(r.Serie, 2).A(r.SubSerie, 2).I(r.Numero, 10).AN(r.Cfop, 4);
  // Codigo has 11 positions here instead of the 14 of the goods registers; a longer one is cut at
  // the right.
  l.I(static_cast<int>(r.TipoReceita) + 1, 1).I(r.NumeroItem, 3).A(r.Codigo, 11);
  l.V3(r.Quantidade, 13, "Quantidade").V2(r.ValorServico, 12, "ValorServico");
  l.V2(r.ValorDesconto, 12, "ValorDesconto").V2(r.BaseDeCalculo, 12, "BaseDeCalculo").I(r.Aliquota, 2);
  l.N(r.CNPJMF, 14).I(r.NumeroTerminal, 10);
  return l;
}

TLinhaSintegra Linha85(const TRegistro85& r) {
  TLinhaSintegra l("85");
  l.N(r.Declaracao, 11).D(r.DataDeclaracao).A(r.NaturezaExportacao, 1).A(r.RegistroExportacao, 12);
  // D0 writes zeros when the date was not filled in; the dates that go through D have no such
  // fallback and need a real value.
  l.D0(r.DataRegistro).A(r.Conhecimento, 16).D0(r.DataConhecimento).N(r.TipoConhecimento, 2).N(r.Pais, 4);
  // Eight fixed zeros with no record field behind them; they hold the positions between Pais and
  // DataAverbacao.
  l.S("00000000").D(r.DataAverbacao).Z(r.NumeroNotaFiscal, 6).D(r.DataNotaFiscal).Z(r.Modelo, 2);
  l.A(r.Serie, 3).B(19);
  return l;
}

TLinhaSintegra Linha86(const TRegistro86& r) {
  TLinhaSintegra l("86");
  l.A(r.RegistroExportacao, 12).D(r.DataRegistro).N(r.CPFCNPJ, 14).AN(r.Inscricao, 14).A(r.UF, 2);
  l.Z(r.NumeroNotaFiscal, 6).D(r.DataDocumento).Z(r.Modelo, 2).A(r.Serie, 3).A(r.Codigo, 14);
  l.V3(r.Quantidade, 11, "Quantidade").V2(r.ValorUnitario, 12, "ValorUnitario");
  l.V2(r.ValorTotalProduto, 12, "ValorTotalProduto").A(r.Relacionamento, 1).B(5);
  return l;
}

namespace {
// An explicit version wins, even when the barcode has another length; only eanIndefinido falls
// through to the length.
std::string VersaoEan(const TRegistro88Ean& r) {
  switch (r.VersaoEan) {
    case TVersaoEan::ean8: return "08";
    case TVersaoEan::ean12: return "12";
    case TVersaoEan::ean13: return "13";
    case TVersaoEan::ean14: return "14";
    default: break;
  }
  // A 12-character barcode gives "12"; lengths other than 8, 12 and 14, the empty barcode
  // included, count as "13".
  std::size_t n = r.CodigoBarras.size();
  return n == 8 ? "08" : n == 12 ? "12" : n == 14 ? "14" : "13";
}
}  // namespace

TLinhaSintegra Linha88Ean(const TRegistro88Ean& r) {
  TLinhaSintegra l("88EAN");
  l.S(VersaoEan(r)).IZ(r.Codigo, 14).A(r.Descricao, 53).A(r.Unidade, 6).A(r.CodigoBarras, 14).B(32);
  return l;
}

TLinhaSintegra Linha88EC(const TRegistro88EC& r) {
  TLinhaSintegra l("88EC");
  l.A(r.NomeContabilista, 39).ANT(r.CPFContabilista, 11).A(r.CRCContabilista, 10);
  // AlteraContabilista is written without padding or cutting, so it must be a single digit from 0
  // to 9; 10 would give a line of 127 characters.
  l.A(r.TelefoneContabilista, 11).A(r.EmailContabilista, 50).S(std::to_string(r.AlteraContabilista));
  return l;
}

TLinhaSintegra Linha88SF(const TRegistro88SF& r) {
  TLinhaSintegra l("88SF");
  l.A(r.NomeEmpresa, 35).ANT(r.CNPJEmpresa, 14).ANT(r.CPFTecnico, 11).A(r.TelefoneEmpresa, 11);
  l.A(r.EmailEmpresa, 50).S(std::to_string(r.AlteraEmpresa));
  return l;
}

TLinhaSintegra Linha88SemMovimento(bool entradas, const std::string& cnpj) {
  TLinhaSintegra l(entradas ? "88SME" : "88SMS");
  // A converts the text before padding it, so the accented letter counts as one of the 34
  // positions.
  l.N(cnpj, 14).A(entradas ? "Sem Movimento de Entradas" : "Sem Movimento de Saídas", 34).B(73);
  return l;
}

TLinhaSintegra Linha88C(const TRegistro88C& r) {
  TLinhaSintegra l("88C");
  l.N(r.CPFCNPJ, 14).Z(r.Modelo, 2).A(r.Serie, 3).R(r.Numero, 6).AN(r.CFOP, 4).I(r.NumeroItem, 3);
  l.A(r.Codigo, 14).V3(r.Quantidade, 11, "Quantidade").V2(r.BaseST, 12, "BaseST");
  l.V2(r.ValorIcmsSTRepassar, 12, "ValorIcmsSTRepassar").V2(r.ValorIcmsSTComplementar, 12, "ValorIcmsSTComplementar");
  l.V2(r.BasedeCalculoRetencao, 12, "BasedeCalculoRetencao");
  l.V2(r.ValorParcelaImpostoRetido, 12, "ValorParcelaImpostoRetido").B(6);
  return l;
}

TLinhaSintegra Linha88D(const TRegistro88D& r) {
  TLinhaSintegra l("88D");
  l.N(r.CPFCNPJ, 14).AN(r.Inscricao, 14).A(r.UF, 2).Z(r.Modelo, 2).A(r.Serie, 3).R(r.Numero, 6);
  l.A(r.EmissorDocumento, 1).D(r.DataDocumento).D(r.DataSaidaEntrada).N(r.CNPJLocalSaida, 14);
  l.A(r.UFLocalSaida, 2).AN(r.IeLocalSaida, 14).N(r.CNPJLocalEntrega, 14).A(r.UFLocalEntrega, 2);
  l.AN(r.IeLocalEntrega, 14).B(5);
  return l;
}

TLinhaSintegra Linha88E(const TRegistro88E& r) {
  TLinhaSintegra l("88E");
  l.N(r.CPFCNPJ, 14).AN(r.Inscricao, 14).A(r.CodigoInformate, 14).A(r.CodigoSefaz, 14).B(67);
  return l;
}

TLinhaSintegra Linha88T(const TRegistro88T& r) {
  TLinhaSintegra l("88T");
  l.N(r.CPFCNPJ, 14).D(r.DataDocumento).A(r.UF, 2).Z(r.Modelo, 2).A(r.Serie, 3).R(r.Numero, 6);
  l.A(r.EmissorDocumento, 1).A(r.CifFob, 1).N(r.CPFCNPJFrete, 14).A(r.UFFrete, 2).AN(r.IeFrete, 14);
  // Up to three vehicles, each a plate of 7 and a state of 2; an unused one stays as 9 blanks, so
  // the later ones keep their place.
  l.I(r.Modal, 1).A(r.Placa1, 7).A(r.UFPlaca1, 2).A(r.Placa2, 7).A(r.UFPlaca2, 2).A(r.Placa3, 7);
  l.A(r.UFPlaca3, 2).B(28);
  return l;
}

// This line is 157 characters long, without closing blanks.
TLinhaSintegra Linha88SP02(const TRegistro88SP02& r) {
  TLinhaSintegra l("88SP02");
  l.D(r.DataEstoque).A(r.CodProduto, 14).A(r.Descricao, 53).A(r.UnidadeMedida, 6);
  l.V3(r.Quantidade, 13, "Quantidade").V2(r.ValorUnitario, 13, "ValorUnitario");
  l.V2(r.ValorTotal, 13, "ValorTotal").A(r.CodigoPosse, 1).N(r.Cnpj, 14).AN(r.Ie, 14).A(r.Uf, 2);
  return l;
}

TLinhaSintegra Linha88SP03(const TRegistro88SP03& r) {
  TLinhaSintegra l("88SP03");
  l.N(r.Cnpj, 14).AN(r.Ie, 14).D(r.DataRecebimento).A(r.Uf, 2).A(r.Modelo, 2).A(r.Serie, 3).Z(r.Numero, 6);
  // Cfop goes through A, which keeps punctuation: "5.102" would be cut to "5.10", so it has to
  // come as "5102".
  l.A(r.Cfop, 4).A(r.Emitente, 1).V2(r.ValorTotal, 13, "ValorTotal").V2(r.BaseCalculo, 13, "BaseCalculo");
  l.V2(r.ValorIcms, 13, "ValorIcms").V2(r.Isentas, 13, "Isentas").V2(r.Outras, 13, "Outras");
  l.V2(r.Aliquota, 4, "Aliquota").A(r.Situacao, 1).A(r.BeneficioFiscal, 1);
  l.V2(r.AliquotaInterna, 4, "AliquotaInterna").D(r.DataEmissao).A(r.MicroEmpresa, 1);
  return l;
}

TLinhaSintegra Linha88STES(const TRegistro88STES& r) {
  TLinhaSintegra l("88STES");
  // Quantidade has two implied decimals here, not three: 1.5 is written as "0000000000150". The
  // product code gets zeros in front, "123" filling its 14 positions as "00000000000123".
  l.N(r.CNPJ, 14).D(r.DataInventario).Z(r.CodigoProduto, 14).V2(r.Quantidade, 13, "Quantidade");
  l.V2(r.VlrICMSST, 12, "VlrICMSST").V2(r.VlrICMSOP, 12, "VlrICMSOP");
  return l;
}

TLinhaSintegra Linha88STITNF(const TRegistro88STITNF& r) {
  TLinhaSintegra l("88STITNF");
  l.N(r.CNPJ, 14).A(r.Modelo, 2).A(r.Serie, 3).Z(r.Numero, 9).A(r.CFOP, 4).A(r.CST, 3).IZ(r.NumeroItem, 3);
  // The product code takes 60 positions with zeros on the left, and Numero takes 9 instead of the
  // usual 6. An empty ChaveNFE at the end becomes 44 zeros.
  l.D(r.DataEntrada).Z(r.CodigoProduto, 60).V2(r.Quantidade, 11, "Quantidade").V2(r.VlrProduto, 12, "VlrProduto");
  l.V2(r.ValorDesconto, 12, "ValorDesconto").V2(r.BaseICMSOP, 12, "BaseICMSOP");
  l.V2(r.BaseICMSST, 12, "BaseICMSST").V2(r.AliquotaICMSOP, 4, "AliquotaICMSOP");
  l.V2(r.AliquotaICMSST, 4, "AliquotaICMSST").V2(r.VlrIPI, 12, "VlrIPI").N(r.ChaveNFE, 44);
  return l;
}

// Returns 30 characters (2+14+14) as plain text, not a finished line: the caller appends the rest.
std::string Cabecalho90(const TRegistro10& r) {
  TLinhaSintegra l("90");
  l.N(r.CNPJ, 14).AN(r.Inscricao, 14);
  return l.Texto();
}

// Matches the type text exactly as the builders pass it to TLinhaSintegra, so Tipo() can be handed
// over directly. An unknown type also gets 126. A field added to one of the four longer layouts
// needs its number changed here.
std::size_t TamanhoLeiaute(std::string_view tipo) {
  if (tipo == "88SP02") return 157;
  if (tipo == "88SP03") return 144;
  if (tipo == "88STES") return 79;
  if (tipo == "88STITNF") return 237;
  return 126;
}

}  // namespace fiscal::sped::sintegra::detail
