/*
 * Builds the XML that protocol tests read: a signed golden NF-e and hand-written service answers
 * about its key. Chave() links them, since the answers name that key in their protocols and
 * events. The answers are plain strings, not signed or checked here, and their digests are
 * constants, not computed from the signed document. DocumentoAssinado reads the golden through
 * LerGolden and signs it with the company certificate of the shared test PKI. Fuso replaces the
 * configured time zone and puts the earlier one back.
 */
#pragma once
// A golden NF-e signed with the test certificate, and the SEFAZ answers
// that carry its protocol: a receipt-query answer with two protocols and
// situation answers of an authorised and of a cancelled document.

#include <fiscal/dfe/fusohorario.h>
#include <platform/cert/tests/testpki.h>
#include <platform/cert/xmlsign.h>

#include "../pastaschemas.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace fiscal::nfe::protocolotest {

// State 35, year and month 2405, CNPJ 11222333000181, model 55, series 001, number 000001001,
// emission type 1, code 12345678, check digit 7. The weighted sum of the first 43 digits is 477;
// 477 mod 11 is 4, and 11 - 4 gives the 7.
inline std::string Chave() { return "35240511222333000181550010000010011123456787"; }

// Without MV_SOURCE_DIR the path starts at the current folder. A file that cannot be opened gives
// an empty string, not an error, so the failure shows only where the text is used.
inline std::string LerGolden(const std::string& nome) {
  const char* src = std::getenv("MV_SOURCE_DIR");
  std::filesystem::path p = std::filesystem::path(src ? src : ".") / "fiscal" / "nfe" / "tests" / "golden" / nome;
  std::ifstream in(p, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// The golden nfe_icms01 document, signed.
inline std::string DocumentoAssinado() {
  const auto& pki = platform::cert::testing::TestPki::shared();
  auto cert = platform::cert::Certificate::fromPkcs12File(pki.company.p12.string(), pki.password);
  platform::cert::SignOptions o;
  o.element = "infNFe";
  o.signatureParent = "NFe";
  return platform::cert::signXml(LerGolden("nfe_icms01.xml"), cert, o);
}

// comId adds the optional attribute made from the protocol: 135240000000011 gives the Id
// ID135240000000011.
inline std::string ProtNFe(const std::string& chave, const std::string& nProt, bool comId) {
  return "<protNFe versao=\"4.00\"><infProt" + std::string(comId ? " Id=\"ID" + nProt + "\"" : "") +
         "><tpAmb>1</tpAmb><verAplic>SP_NFE_PL009_V4</verAplic><chNFe>" + chave +
         "</chNFe><dhRecbto>2024-05-10T14:31:02-03:00</dhRecbto><nProt>" + nProt +
         "</nProt><digVal>dGVzdGVkaWdlc3R2YWx1ZTEyMzQ=</digVal><cStat>100</cStat>"
         "<xMotivo>Autorizado o uso da NF-e</xMotivo></infProt></protNFe>";
}

// Receipt answer whose first protocol is the golden document's.
inline std::string RetConsReci(bool nossoPrimeiro = true) {
  // With nossoPrimeiro false the golden document's protocol comes second, so a reader has to find
  // it by chNFe and not by position.
  const std::string nosso = ProtNFe(Chave(), "135240000000011", false);
  const std::string outro = ProtNFe("35240511222333000181550010000010021123456782", "135240000000012", false);
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><retConsReciNFe xmlns=\"http://www.portalfiscal.inf.br/nfe\" "
         "versao=\"4.00\"><tpAmb>1</tpAmb><verAplic>SP_NFE_PL009_V4</verAplic><nRec>351000000000001</nRec>"
         "<cStat>104</cStat><xMotivo>Lote processado</xMotivo><cUF>35</cUF>"
         "<dhRecbto>2024-05-10T14:31:02-03:00</dhRecbto>" +
         (nossoPrimeiro ? nosso + outro : outro + nosso) + "</retConsReciNFe>";
}

// Three cStat stand here: 101 for the query, 100 in the original protocol and 101 in the
// cancellation. There are two nProt as well, ending in 011 and 099, so a reader must take each
// from its own group.
inline std::string RetConsSitCancelada() {
  return "<retConsSitNFe xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\"><tpAmb>2</tpAmb>"
         "<verAplic>SP_NFE_PL009_V4</verAplic><cStat>101</cStat><xMotivo>Cancelamento de NF-e homologado</xMotivo>"
         "<cUF>35</cUF><dhRecbto>2024-05-12T10:00:00-03:00</dhRecbto><chNFe>" + Chave() + "</chNFe>"
         "<protNFe versao=\"4.00\"><infProt><tpAmb>2</tpAmb><verAplic>SP_NFE_PL009_V4</verAplic><chNFe>" + Chave() +
         "</chNFe><dhRecbto>2024-05-10T14:31:02-03:00</dhRecbto><nProt>135240000000011</nProt>"
         "<digVal>dGVzdGU=</digVal><cStat>100</cStat><xMotivo>Autorizado o uso da NF-e</xMotivo></infProt></protNFe>"
         "<retCancNFe versao=\"4.00\"><infCanc><tpAmb>2</tpAmb><verAplic>SP_NFE_PL009_V4</verAplic><cStat>101</cStat>"
         "<xMotivo>Cancelamento de NF-e homologado</xMotivo><cUF>35</cUF><chNFe>" + Chave() + "</chNFe>"
         "<dhRecbto>2024-05-11T09:00:00-03:00</dhRecbto><nProt>135240000000099</nProt></infCanc></retCancNFe>"
         "</retConsSitNFe>";
}

// The Id is "ID", the six-digit type, the 44-digit key and the sequence 01, in step with tpEvento,
// chNFe and nSeqEvento.
inline std::string ProcEvento(const std::string& tipo, const std::string& nProt) {
  return "<procEventoNFe versao=\"1.00\"><evento versao=\"1.00\"><infEvento Id=\"ID" + tipo + Chave() +
         "01\"><cOrgao>35</cOrgao><tpAmb>2</tpAmb><CNPJ>11222333000181</CNPJ><chNFe>" + Chave() +
         "</chNFe><dhEvento>2024-05-10T15:00:00-03:00</dhEvento><tpEvento>" + tipo +
         "</tpEvento><nSeqEvento>1</nSeqEvento><verEvento>1.00</verEvento><detEvento versao=\"1.00\">"
         "<descEvento>x</descEvento></detEvento></infEvento></evento><retEvento versao=\"1.00\"><infEvento>"
         "<tpAmb>2</tpAmb><cStat>135</cStat><chNFe>" + Chave() + "</chNFe><tpEvento>" + tipo +
         "</tpEvento><nProt>" + nProt + "</nProt></infEvento></retEvento></procEventoNFe>";
}

inline std::string RetConsSitComEventos() {
  return "<retConsSitNFe xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\"><tpAmb>2</tpAmb>"
         "<verAplic>SP_NFE_PL009_V4</verAplic><cStat>100</cStat><xMotivo>Autorizado o uso da NF-e</xMotivo>"
         "<cUF>35</cUF><dhRecbto>2024-05-12T10:00:00-03:00</dhRecbto><chNFe>" + Chave() + "</chNFe>" +
         ProtNFe(Chave(), "135240000000011", true) + ProcEvento("110110", "135240000000021") +
         ProcEvento("110111", "135240000000022") + "</retConsSitNFe>";
}

using testing::Conta;

inline std::string PastaSchemas() { return testing::PastaSchemas("procNFe_v4.00.xsd"); }

// The state time zones for the life of the object.
struct Fuso {
  // The initialiser saves the current zone before the body replaces it. Give the object a name: an
  // unnamed one would be destroyed, and the zone restored, at the end of its own statement.
  Fuso() : saved(dfe::FusoHorarioConfigurado()) { dfe::ConfigurarFusoHorario({dfe::tzPCN, ""}); }
  ~Fuso() { dfe::ConfigurarFusoHorario(saved); }
  dfe::TTimeZoneConf saved;
};

}  // namespace fiscal::nfe::protocolotest
