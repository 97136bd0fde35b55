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

        // A date model as its elements, each "kind|case|text": the kind of element (HH read as HH12, PM
        // as AM, SEP a separator, LIT quoted text), the case it is written in (u, c for capitalized, l)
        // and the separator or the quoted text. Longer names are tried first (MONTH before MON), as
        // DateFormat.cpp reads a model.
        R"sql(CREATE OR REPLACE FUNCTION ora.date_elements(model text)
RETURNS text[] LANGUAGE plpgsql IMMUTABLE AS $$
DECLARE
    elements text[] := '{}';
    position_ integer := 1;
    rest text;
    keyword text;
    closing integer;
BEGIN
    WHILE position_ <= char_length(model) LOOP
        rest := substr(model, position_);
        IF strpos('-/,.;: ', left(rest, 1)) > 0 THEN
            elements := elements || ('SEP||' || left(rest, 1));
            position_ := position_ + 1;
        ELSIF left(rest, 1) = '"' THEN
            closing := strpos(substr(rest, 2), '"');
            IF closing = 0 THEN
                RAISE EXCEPTION 'ORA-01821: date format not recognized' USING ERRCODE = '22007';
            END IF;
            elements := elements || ('LIT||' || substr(rest, 2, closing - 1));
            position_ := position_ + closing + 1;
        ELSE
            keyword := (SELECT k FROM unnest(ARRAY['MONTH', 'MON', 'MM', 'MI', 'DD', 'YYYY', 'YY', 'RRRR',
                'RR', 'HH24', 'HH12', 'HH', 'SS', 'AM', 'PM']) WITH ORDINALITY AS t(k, n)
                WHERE upper(left(rest, char_length(k))) = k ORDER BY n LIMIT 1);
            IF keyword IS NULL THEN
                RAISE EXCEPTION 'ORA-01821: date format not recognized' USING ERRCODE = '22007';
            END IF;
            elements := elements || (CASE keyword WHEN 'HH' THEN 'HH12' WHEN 'PM' THEN 'AM' ELSE keyword END
                || '|' || CASE WHEN left(rest, 1) ~ '[a-z]' THEN 'l'
                    WHEN substr(rest, 2, 1) ~ '[a-z]' THEN 'c' ELSE 'u' END || '|');
            position_ := position_ + char_length(keyword);
        END IF;
    END LOOP;
    RETURN elements;
END
$$)sql",
        R"sql(CREATE OR REPLACE FUNCTION ora.in_case(name text, letter_case text)
RETURNS text LANGUAGE sql IMMUTABLE AS $$
SELECT CASE letter_case WHEN 'l' THEN lower(name) WHEN 'c' THEN initcap(name) ELSE upper(name) END
$$)sql",

        // Oracle's English names whatever the server's language: to_char's MON and MONTH without the TM
        // prefix are always English. STABLE rather than IMMUTABLE, as ora.divisor.
        R"sql(CREATE OR REPLACE FUNCTION ora.date_to_char(value timestamp, model text) RETURNS text
LANGUAGE plpgsql STABLE AS $$
DECLARE
    element text;
    kind text;
    letter_case text;
    result text := '';
BEGIN
    IF value IS NULL OR model IS NULL THEN
        RETURN NULL;
    END IF;
    IF value < '0001-01-01' OR value >= '10000-01-01' THEN
        RAISE EXCEPTION 'ORA-01841: (full) year must be between -4713 and +9999, and not be 0'
            USING ERRCODE = '22008';
    END IF;
    FOREACH element IN ARRAY ora.date_elements(model) LOOP
        kind := split_part(element, '|', 1);
        letter_case := split_part(element, '|', 2);
        result := result || CASE kind
            WHEN 'SEP' THEN substr(element, 6)
            WHEN 'LIT' THEN substr(element, 6)
            WHEN 'MON' THEN ora.in_case(to_char(value, 'MON'), letter_case)
            WHEN 'MONTH' THEN ora.in_case(to_char(value, 'MONTH'), letter_case)
            WHEN 'AM' THEN ora.in_case(to_char(value, 'AM'), letter_case)
            WHEN 'RRRR' THEN to_char(value, 'YYYY')
            WHEN 'RR' THEN to_char(value, 'YY')
            ELSE to_char(value, kind)
        END;
    END LOOP;
    RETURN ora.checked_text(result);
END
$$)sql",
        R"sql(CREATE OR REPLACE FUNCTION ora.date_to_char(value timestamp)
RETURNS text LANGUAGE sql STABLE AS $$
SELECT ora.date_to_char(value, ora.date_format())
$$)sql",

        // Oracle's RR: two digits land in the century that puts the year nearest to the current one.
        R"sql(CREATE OR REPLACE FUNCTION ora.round_year(two_digits integer, current_year integer)
RETURNS integer LANGUAGE sql IMMUTABLE AS $$
SELECT current_year - current_year % 100 + two_digits + CASE
    WHEN two_digits < 50 AND current_year % 100 >= 50 THEN 100
    WHEN two_digits >= 50 AND current_year % 100 < 50 THEN -100
    ELSE 0
END
$$)sql",

        // Date text read with a model as DateFormat.cpp reads it: leniently (any run of punctuation or
        // blanks for a separator, fewer digits than the element, names in any case, a four-digit year
        // for RR), what the model lacks from the statement's date (this year and month, day 1,
        // midnight), and every fault with Oracle's code.
        R"sql(CREATE OR REPLACE FUNCTION ora.to_date(value text, model text) RETURNS timestamp
LANGUAGE plpgsql STABLE AS $$
DECLARE
    elements text[];
    element text;
    kind text;
    field text;
    fields text[] := '{}';
    today date := ora.sysdate()::date;
    position_ integer := 1;
    rest text;
    digits text;
    number integer;
    marker text;
    month_names text[] := ARRAY['JANUARY', 'FEBRUARY', 'MARCH', 'APRIL', 'MAY', 'JUNE', 'JULY', 'AUGUST',
        'SEPTEMBER', 'OCTOBER', 'NOVEMBER', 'DECEMBER'];
    year_ integer;
    month_ integer;
    day_ integer;
    hour_ integer := 0;
    minute_ integer := 0;
    second_ integer := 0;
    pm boolean := false;
BEGIN
    IF nullif(value, '') IS NULL OR model IS NULL THEN
        RETURN NULL;
    END IF;
    elements := ora.date_elements(model);
    FOREACH element IN ARRAY elements LOOP
        field := CASE split_part(element, '|', 1) WHEN 'DD' THEN 'day' WHEN 'MM' THEN 'month'
            WHEN 'MON' THEN 'month' WHEN 'MONTH' THEN 'month' WHEN 'YYYY' THEN 'year' WHEN 'YY' THEN 'year'
            WHEN 'RR' THEN 'year' WHEN 'RRRR' THEN 'year' WHEN 'HH12' THEN 'hour' WHEN 'HH24' THEN 'hour'
            WHEN 'MI' THEN 'minute' WHEN 'SS' THEN 'second' WHEN 'AM' THEN 'meridian' END;
        IF field = ANY (fields) THEN
            RAISE EXCEPTION 'ORA-01810: format code appears twice' USING ERRCODE = '22007';
        END IF;
        fields := fields || field;
    END LOOP;
    IF 'meridian' = ANY (fields) AND EXISTS (SELECT FROM unnest(elements) AS e WHERE e LIKE 'HH24|%') THEN
        RAISE EXCEPTION 'ORA-01818: ''HH24'' precludes use of meridian indicator' USING ERRCODE = '22007';
    END IF;

    FOREACH element IN ARRAY elements LOOP
        kind := split_part(element, '|', 1);
        IF kind = 'SEP' THEN
            position_ := position_ + char_length(substring(substr(value, position_) FROM '^[^A-Za-z0-9]*'));
            CONTINUE;
        END IF;
        IF kind = 'LIT' THEN
            IF upper(substr(value, position_, char_length(element) - 5)) <> upper(substr(element, 6)) THEN
                RAISE EXCEPTION 'ORA-01861: literal does not match format string' USING ERRCODE = '22007';
            END IF;
            position_ := position_ + char_length(element) - 5;
            CONTINUE;
        END IF;
        -- Every other element needs more text, blanks before it skipped.
        position_ := position_ + char_length(substring(substr(value, position_) FROM '^ *'));
        rest := substr(value, position_);
        IF rest = '' THEN
            RAISE EXCEPTION 'ORA-01840: input value not long enough for date format' USING ERRCODE = '22007';
        END IF;
        IF kind IN ('MON', 'MONTH') THEN
            digits := substring(rest FROM '^[A-Za-z]*');
            position_ := position_ + char_length(digits);
            month_ := (SELECT n FROM unnest(month_names) WITH ORDINALITY AS t(name, n)
                WHERE upper(digits) IN (name, left(name, 3)));
            IF month_ IS NULL THEN
                RAISE EXCEPTION 'ORA-01843: not a valid month' USING ERRCODE = '22008';
            END IF;
            CONTINUE;
        END IF;
        IF kind = 'AM' THEN
            marker := (SELECT m FROM unnest(ARRAY['AM', 'A.M.', 'PM', 'P.M.']) AS t(m)
                WHERE upper(left(rest, char_length(m))) = m
                    AND substr(rest, char_length(m) + 1, 1) !~ '[A-Za-z]'
                LIMIT 1);
            IF marker IS NULL THEN
                RAISE EXCEPTION 'ORA-01855: AM/A.M. or PM/P.M. required' USING ERRCODE = '22007';
            END IF;
            pm := left(marker, 1) = 'P';
            position_ := position_ + char_length(marker);
            CONTINUE;
        END IF;
        digits := substring(rest FROM CASE WHEN kind IN ('YYYY', 'RR', 'RRRR') THEN '^[0-9]{1,4}'
            ELSE '^[0-9]{1,2}' END);
        IF digits IS NULL THEN
            RAISE EXCEPTION 'ORA-01858: a non-numeric character was found where a numeric was expected'
                USING ERRCODE = '22007';
        END IF;
        position_ := position_ + char_length(digits);
        number := digits::integer;
        CASE kind
            WHEN 'DD' THEN
                IF number NOT BETWEEN 1 AND 31 THEN
                    RAISE EXCEPTION 'ORA-01847: day of month must be between 1 and last day of month'
                        USING ERRCODE = '22008';
                END IF;
                day_ := number;
            WHEN 'MM' THEN
                IF number NOT BETWEEN 1 AND 12 THEN
                    RAISE EXCEPTION 'ORA-01843: not a valid month' USING ERRCODE = '22008';
                END IF;
                month_ := number;
            WHEN 'YY' THEN
                year_ := extract(year FROM today)::integer / 100 * 100 + number;
            WHEN 'HH12' THEN
                IF number NOT BETWEEN 1 AND 12 THEN
                    RAISE EXCEPTION 'ORA-01849: hour must be between 1 and 12' USING ERRCODE = '22008';
                END IF;
                hour_ := number % 12;
            WHEN 'HH24' THEN
                IF number > 23 THEN
                    RAISE EXCEPTION 'ORA-01850: hour must be between 0 and 23' USING ERRCODE = '22008';
                END IF;
                hour_ := number;
            WHEN 'MI' THEN
                IF number > 59 THEN
                    RAISE EXCEPTION 'ORA-01851: minutes must be between 0 and 59' USING ERRCODE = '22008';
                END IF;
                minute_ := number;
            WHEN 'SS' THEN
                IF number > 59 THEN
                    RAISE EXCEPTION 'ORA-01852: seconds must be between 0 and 59' USING ERRCODE = '22008';
                END IF;
                second_ := number;
            ELSE
                -- YYYY, and RR or RRRR given four digits, take the year as written; RR's two digits land
                -- in the century nearest the current year.
                IF kind <> 'YYYY' AND char_length(digits) <= 2 THEN
                    year_ := ora.round_year(number, extract(year FROM today)::integer);
                ELSIF number = 0 THEN
                    RAISE EXCEPTION 'ORA-01841: (full) year must be between -4713 and +9999, and not be 0'
                        USING ERRCODE = '22008';
                ELSE
                    year_ := number;
                END IF;
        END CASE;
    END LOOP;
    IF ltrim(substr(value, position_), ' ') <> '' THEN
        RAISE EXCEPTION 'ORA-01830: date format picture ends before converting entire input string'
            USING ERRCODE = '22007';
    END IF;

    year_ := coalesce(year_, extract(year FROM today)::integer);
    month_ := coalesce(month_, extract(month FROM today)::integer);
    day_ := coalesce(day_, 1);
    IF day_ > extract(day FROM make_date(year_, month_, 1) + interval '1 month - 1 day') THEN
        RAISE EXCEPTION 'ORA-01839: date not valid for month specified' USING ERRCODE = '22008';
    END IF;
    RETURN make_timestamp(year_, month_, day_, hour_ + CASE WHEN pm THEN 12 ELSE 0 END, minute_, second_);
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
        // Oracle's scientific text of a number, 1E+70 or -1.5E-70: every significant digit, the power of
        // ten with its sign and two digits at least.
        R"sql(CREATE OR REPLACE FUNCTION ora.scientific_text(value numeric)
RETURNS text LANGUAGE plpgsql STABLE AS $$
DECLARE
    magnitude text := trim_scale(abs(value))::text;
    digits text;
    power integer;
BEGIN
    IF magnitude LIKE '0.%' THEN
        digits := ltrim(substr(magnitude, 3), '0');
        power := char_length(digits) - char_length(substr(magnitude, 3)) - 1;
    ELSE
        digits := replace(magnitude, '.', '');
        power := char_length(split_part(magnitude, '.', 1)) - 1;
    END IF;
    digits := rtrim(digits, '0');
    RETURN CASE WHEN value < 0 THEN '-' ELSE '' END || left(digits, 1)
        || CASE WHEN char_length(digits) > 1 THEN ora.decimal_character() || substr(digits, 2) ELSE '' END
        || 'E' || CASE WHEN power < 0 THEN '-' ELSE '+' END || CASE WHEN abs(power) < 10 THEN '0' ELSE '' END
        || abs(power);
END
$$)sql",
        // 7.5, .5, -.5, 125: no trailing zeros, no zero before the decimal character; scientific where
        // that text would pass 64 characters, as the embedded database's plainNumberText.
        R"sql(CREATE OR REPLACE FUNCTION ora.text(value numeric) RETURNS text LANGUAGE sql STABLE AS $$
SELECT CASE
    WHEN char_length(regexp_replace(trim_scale(value)::text, '^(-?)0\.', '\1.')) > 64
        THEN ora.scientific_text(value)
    ELSE replace(regexp_replace(trim_scale(value)::text, '^(-?)0\.', '\1.'), '.', ora.decimal_character())
END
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
    pattern text;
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
    pattern := replace(replace(shape, 'D', '.'), 'G', ',');
    IF shape ~ '^(FM)?[D.]' THEN
        -- The server writes '#' for a model with no digit before its decimal point, where Oracle writes
        -- a number below one without its zero: a 0 goes in front of the point and its digit comes out.
        IF round(abs(value), char_length(substring(shape FROM '[D.]([09]*)$'))) >= 1 THEN
            RETURN repeat('#', char_length(regexp_replace(shape, '^FM', '')) + 1);
        END IF;
        result := regexp_replace(to_char(value, regexp_replace(pattern, '^(FM)?', '\10')), '0\.', '.');
    ELSE
        result := to_char(value, pattern);
    END IF;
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

        // The plant's text sorts in the "C" collation, whose case rules know ASCII letters alone; the
        // letters change case by the database's own rules, which know accented ones. The result keeps the
        // collation of the value.
        R"sql(CREATE OR REPLACE FUNCTION ora.upper(value text) RETURNS text LANGUAGE sql IMMUTABLE AS $$
SELECT nullif(upper(value COLLATE "default"), '')
$$)sql",
        R"sql(CREATE OR REPLACE FUNCTION ora.lower(value text) RETURNS text LANGUAGE sql IMMUTABLE AS $$
SELECT nullif(lower(value COLLATE "default"), '')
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
