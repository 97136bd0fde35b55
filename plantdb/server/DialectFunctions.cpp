#include "plantdb/server/DialectFunctions.h"

namespace plantdb::server {

std::vector<std::string> dialectFunctionStatements() {
    return {
        R"sql(CREATE SCHEMA IF NOT EXISTS ora)sql",

        // The session's settings, with Oracle's defaults for a session that set none.
        R"sql(CREATE OR REPLACE FUNCTION ora.decimal_character() RETURNS text LANGUAGE sql STABLE AS $$
SELECT coalesce(substr(nullif(current_setting('quira.nls_numeric_characters', true), ''), 1, 1), '.')
$$)sql",
        R"sql(CREATE OR REPLACE FUNCTION ora.group_character() RETURNS text LANGUAGE sql STABLE AS $$
SELECT coalesce(substr(nullif(current_setting('quira.nls_numeric_characters', true), ''), 2, 1), ',')
$$)sql",
        R"sql(CREATE OR REPLACE FUNCTION ora.date_format() RETURNS text LANGUAGE sql STABLE AS $$
SELECT coalesce(nullif(current_setting('quira.nls_date_format', true), ''), 'DD-MON-RR')
$$)sql",

        // Oracle keeps no empty text, and no text in SQL longer than 4000 bytes.
        R"sql(CREATE OR REPLACE FUNCTION ora.checked_text(value text)
RETURNS text LANGUAGE plpgsql IMMUTABLE AS $$
BEGIN
    IF octet_length(value) > 4000 THEN
        RAISE EXCEPTION 'ORA-01489: result of string concatenation is too long' USING ERRCODE = '22001';
    END IF;
    RETURN nullif(value, '');
END
$$)sql",

        // A model the server's to_char and to_timestamp read as Oracle does, in upper case; anything
        // else is refused.
        R"sql(CREATE OR REPLACE FUNCTION ora.date_model(model text)
RETURNS text LANGUAGE plpgsql IMMUTABLE AS $$
BEGIN
    IF upper(model) !~ '^(DD|MM|YYYY|HH24|MI|SS|[-/,.;: ])+$' THEN
        RAISE EXCEPTION 'ORA-03001: unimplemented feature: date format model % on the server', model
            USING ERRCODE = '0A000';
    END IF;
    RETURN upper(model);
END
$$)sql",

        R"sql(CREATE OR REPLACE FUNCTION ora.date_to_char(value timestamp, model text) RETURNS text
LANGUAGE sql IMMUTABLE AS $$
SELECT to_char(value, ora.date_model(model))
$$)sql",
        R"sql(CREATE OR REPLACE FUNCTION ora.date_to_char(value timestamp)
RETURNS text LANGUAGE sql STABLE AS $$
SELECT ora.date_to_char(value, ora.date_format())
$$)sql",

        // The time zone is fixed inside, so that a wall-clock time a change of summer time skips in the
        // session's zone still reads as written.
        R"sql(CREATE OR REPLACE FUNCTION ora.to_date(value text, model text) RETURNS timestamp
LANGUAGE plpgsql IMMUTABLE SET TimeZone = 'UTC' AS $$
DECLARE
    checked text := ora.date_model(model);
BEGIN
    IF checked !~ 'DD' OR checked !~ 'MM' OR checked !~ 'YYYY' THEN
        RAISE EXCEPTION 'ORA-03001: unimplemented feature: date format model % on the server', model
            USING ERRCODE = '0A000';
    END IF;
    RETURN to_timestamp(nullif(value, ''), checked)::timestamp;
END
$$)sql",
        R"sql(CREATE OR REPLACE FUNCTION ora.to_date(value text) RETURNS timestamp LANGUAGE sql STABLE AS $$
SELECT ora.to_date(value, ora.date_format())
$$)sql",
        R"sql(CREATE OR REPLACE FUNCTION ora.as_date(value text) RETURNS timestamp LANGUAGE sql STABLE AS $$
SELECT ora.to_date(value)
$$)sql",
        R"sql(CREATE OR REPLACE FUNCTION ora.as_date(value timestamp)
RETURNS timestamp LANGUAGE sql IMMUTABLE AS $$
SELECT value
$$)sql",

        R"sql(CREATE OR REPLACE FUNCTION ora.text(value text) RETURNS text LANGUAGE sql IMMUTABLE AS $$
SELECT nullif(value, '')
$$)sql",
        // 7.5, .5, -.5, 125: no trailing zeros, no zero before the decimal character.
        R"sql(CREATE OR REPLACE FUNCTION ora.text(value numeric) RETURNS text LANGUAGE sql STABLE AS $$
SELECT replace(regexp_replace(trim_scale(value)::text, '^(-?)0\.', '\1.'), '.', ora.decimal_character())
$$)sql",
        R"sql(CREATE OR REPLACE FUNCTION ora.text(value timestamp) RETURNS text LANGUAGE sql STABLE AS $$
SELECT ora.date_to_char(value)
$$)sql",

        // The server's to_char writes these models as Oracle does, with '.' and ',' for D and G; only a
        // number too wide for the model differs, which Oracle writes as '#' over the model's width and
        // one more for the sign.
        R"sql(CREATE OR REPLACE FUNCTION ora.to_char(value numeric, model text) RETURNS text
LANGUAGE plpgsql STABLE AS $$
DECLARE
    shape text := upper(model);
    result text;
BEGIN
    IF shape IS NULL THEN
        RETURN NULL;
    END IF;
    IF shape !~ '^(FM)?([09][09G,]*)?([D.][09]*)?$' OR shape !~ '[09]' THEN
        RAISE EXCEPTION 'ORA-01481: invalid number format model' USING ERRCODE = '22023';
    END IF;
    IF value IS NULL THEN
        RETURN NULL;
    END IF;
    result := to_char(value, replace(replace(shape, 'D', '.'), 'G', ','));
    IF position('#' IN result) > 0 THEN
        RETURN repeat('#', char_length(regexp_replace(shape, '^FM', '')) + 1);
    END IF;
    IF shape ~ '[DG]' THEN
        result := translate(result, '.,', ora.decimal_character() || ora.group_character());
    END IF;
    RETURN result;
END
$$)sql",

        R"sql(CREATE OR REPLACE FUNCTION ora.concat(VARIADIC parts text[])
RETURNS text LANGUAGE sql IMMUTABLE AS $$
SELECT ora.checked_text(array_to_string(parts, ''))
$$)sql",

        R"sql(CREATE OR REPLACE FUNCTION ora.as_number(value text)
RETURNS numeric LANGUAGE plpgsql STABLE AS $$
DECLARE
    decimal_character text := ora.decimal_character();
    number text := btrim(value, ' ');
BEGIN
    IF value IS NULL THEN
        RETURN NULL;
    END IF;
    IF decimal_character <> '.' THEN
        IF position('.' IN number) > 0 THEN
            RAISE EXCEPTION 'ORA-01722: invalid number' USING ERRCODE = '22P02';
        END IF;
        number := replace(number, decimal_character, '.');
    END IF;
    IF number !~ '^[-+]?([0-9]+\.?[0-9]*|\.[0-9]+)([eE][-+]?[0-9]+)?$' THEN
        RAISE EXCEPTION 'ORA-01722: invalid number' USING ERRCODE = '22P02';
    END IF;
    RETURN number::numeric;
END
$$)sql",
        R"sql(CREATE OR REPLACE FUNCTION ora.as_number(value numeric)
RETURNS numeric LANGUAGE sql IMMUTABLE AS $$
SELECT value
$$)sql",

        // Oracle cuts the position and the length to whole numbers; a position before the start of the
        // text gives NULL.
        // The value a NUMBER(digits, places) or a VARCHAR2(size) column keeps, as the embedded database's
        // ora_number_column and ora_text_column (ColumnValue.h).
        R"sql(CREATE OR REPLACE FUNCTION ora.number_column(value numeric, digits numeric, places numeric)
RETURNS numeric LANGUAGE plpgsql STABLE AS $$
DECLARE
    rounded numeric := round(value, places::integer);
BEGIN
    IF rounded <> 0 AND abs(rounded) >= 10::numeric ^ (digits - places) THEN
        RAISE EXCEPTION 'ORA-01438: value larger than specified precision allowed for this column'
            USING ERRCODE = '22003';
    END IF;
    RETURN rounded;
END
$$)sql",
        R"sql(CREATE OR REPLACE FUNCTION ora.text_column(value text, size numeric, column_name text)
RETURNS text LANGUAGE plpgsql STABLE AS $$
BEGIN
    IF char_length(value) > size THEN
        RAISE EXCEPTION '%', format('ORA-12899: value too large for column %s (actual: %s, maximum: %s)',
            column_name, char_length(value), size) USING ERRCODE = '22001';
    END IF;
    RETURN value;
END
$$)sql",

        R"sql(CREATE OR REPLACE FUNCTION ora.substr(value text, start numeric, count numeric)
RETURNS text LANGUAGE sql IMMUTABLE AS $$
SELECT CASE
    WHEN trunc(count) < 1 THEN NULL
    WHEN trunc(start) >= 0 THEN
        nullif(substr(value, greatest(trunc(start), 1)::integer, trunc(count)::integer), '')
    WHEN -trunc(start) > char_length(value) THEN NULL
    ELSE nullif(substr(value, (char_length(value) + trunc(start) + 1)::integer, trunc(count)::integer), '')
END
$$)sql",
        R"sql(CREATE OR REPLACE FUNCTION ora.substr(value text, start numeric) RETURNS text
LANGUAGE sql IMMUTABLE AS $$
SELECT ora.substr(value, start, CASE WHEN value IS NOT NULL THEN char_length(value) + 1 END)
$$)sql",

        R"sql(CREATE OR REPLACE FUNCTION ora.upper(value text) RETURNS text LANGUAGE sql IMMUTABLE AS $$
SELECT nullif(upper(value), '')
$$)sql",
        R"sql(CREATE OR REPLACE FUNCTION ora.lower(value text) RETURNS text LANGUAGE sql IMMUTABLE AS $$
SELECT nullif(lower(value), '')
$$)sql",
        R"sql(CREATE OR REPLACE FUNCTION ora.trim(value text) RETURNS text LANGUAGE sql IMMUTABLE AS $$
SELECT nullif(btrim(value, ' '), '')
$$)sql",
        R"sql(CREATE OR REPLACE FUNCTION ora.ltrim(value text) RETURNS text LANGUAGE sql IMMUTABLE AS $$
SELECT nullif(ltrim(value, ' '), '')
$$)sql",
        R"sql(CREATE OR REPLACE FUNCTION ora.rtrim(value text) RETURNS text LANGUAGE sql IMMUTABLE AS $$
SELECT nullif(rtrim(value, ' '), '')
$$)sql",
        R"sql(CREATE OR REPLACE FUNCTION ora.replace(value text, search text, replacement text) RETURNS text
LANGUAGE sql IMMUTABLE AS $$
SELECT ora.checked_text(
    CASE WHEN search IS NULL THEN value ELSE replace(value, search, coalesce(replacement, '')) END)
$$)sql",
        R"sql(CREATE OR REPLACE FUNCTION ora.replace(value text, search text)
RETURNS text LANGUAGE sql IMMUTABLE AS $$
SELECT ora.replace(value, search, NULL)
$$)sql",

        // Every partial result of + - * / stays within Oracle's NUMBER, below 10^126 in magnitude. STABLE
        // rather than IMMUTABLE, as ora.divisor, so that the planner never raises the error of a branch
        // the statement does not reach.
        R"sql(CREATE OR REPLACE FUNCTION ora.number(value numeric) RETURNS numeric LANGUAGE plpgsql STABLE AS $$
BEGIN
    IF abs(value) >= 1e126 THEN
        RAISE EXCEPTION 'ORA-01426: numeric overflow' USING ERRCODE = '22003';
    END IF;
    RETURN value;
END
$$)sql",
        // STABLE rather than IMMUTABLE, so that the planner never folds a constant divisor of zero in a
        // branch the statement does not reach (DECODE(1, 1, 'um', 1 / 0, 'nunca')).
        R"sql(CREATE OR REPLACE FUNCTION ora.divisor(value numeric)
RETURNS numeric LANGUAGE plpgsql STABLE AS $$
BEGIN
    IF value = 0 THEN
        RAISE EXCEPTION 'ORA-01476: divisor is equal to zero' USING ERRCODE = '22012';
    END IF;
    RETURN value;
END
$$)sql",
        R"sql(CREATE OR REPLACE FUNCTION ora.sysdate() RETURNS timestamp LANGUAGE sql STABLE AS $$
SELECT date_trunc('second', statement_timestamp()::timestamp)
$$)sql",
        // Oracle's DATE runs from the year 1 to 9999 here, as on the embedded database; a number of days
        // beyond the whole calendar is refused before the server's interval overflows on it.
        R"sql(CREATE OR REPLACE FUNCTION ora.add_days(value timestamp, days numeric)
RETURNS timestamp LANGUAGE plpgsql STABLE AS $$
DECLARE
    moved timestamp;
BEGIN
    IF abs(days) > 3652059 THEN
        RAISE EXCEPTION 'ORA-01841: (full) year must be between -4713 and +9999, and not be 0'
            USING ERRCODE = '22008';
    END IF;
    moved := value + days * interval '1 day';
    IF moved < '0001-01-01' OR moved >= '10000-01-01' THEN
        RAISE EXCEPTION 'ORA-01841: (full) year must be between -4713 and +9999, and not be 0'
            USING ERRCODE = '22008';
    END IF;
    RETURN moved;
END
$$)sql",
        R"sql(CREATE OR REPLACE FUNCTION ora.subtract_days(value timestamp, days numeric)
RETURNS timestamp LANGUAGE sql STABLE AS $$
SELECT ora.add_days(value, -days)
$$)sql",
        R"sql(CREATE OR REPLACE FUNCTION ora.days_between(later timestamp, earlier timestamp) RETURNS numeric
LANGUAGE sql IMMUTABLE AS $$
SELECT trim_scale(extract(epoch FROM later - earlier) / 86400)
$$)sql",
    };
}

}  // namespace plantdb::server
